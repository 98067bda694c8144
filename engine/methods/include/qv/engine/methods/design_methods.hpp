#pragma once
// The engine's access to designs: one design by id (the built-in catalogue first, then the
// user's designs in the store), and the choice of the active alert design, stored as the
// settings row "alert_design" and mirrored by the loaded copy the alert path reads.
// No configuration lock is taken: concurrent choices each write and reload, the last
// write wins. Coroutines on the async runtime; the store work runs on the blocking pool.
#include <boost/asio/awaitable.hpp>
#include <memory>
#include <optional>
#include <string>

#include "qv/core/designs/design.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/methods/design_catalog.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class DesignMethods {
 public:
  DesignMethods(Engine engine, std::shared_ptr<const DesignCatalog> catalog);

  // A copy of the design. A "builtin." id the catalogue doesn't hold is never looked for
  // in the store. EngineError::NotFound "design" when there is none.
  [[nodiscard]] boost::asio::awaitable<Result<designs::Design, EngineError>> get_design(std::string id) const;
  // The id the setting names, without checking that the design still exists; none for no
  // row or null. A value that isn't a JSON string or null is EngineError::Store.
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> active_alert_design() const;
  // Stores the id (after checking that it names an alert design) or null, then reloads
  // the loaded copy. Returns what is now stored.
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> set_active_alert_design(
      std::optional<std::string> id) const;
  // Recomputes the loaded copy from the setting: the design when it loads and is an alert
  // design, else none. Never fails.
  [[nodiscard]] boost::asio::awaitable<void> reload_active_alert_design() const;

 private:
  Engine engine_;
  std::shared_ptr<const DesignCatalog> catalog_;
};

// The refusal of a design that isn't an alert design, its name cut to 40 characters.
[[nodiscard]] std::string not_an_alert_design_message(const designs::Design& design);

}  // namespace qv::engine
