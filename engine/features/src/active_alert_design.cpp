#include "qv/engine/features/active_alert_design.hpp"

#include <utility>

#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/run_blocking.hpp"

namespace qv::engine {

boost::asio::awaitable<std::optional<designs::Design>> load_active_alert_design(std::shared_ptr<store::Db> db,
                                                                                DesignLookup get_design) {
  auto read = [db = std::move(db)]() -> Result<std::optional<std::optional<std::string>>, StoreError> {
    return load_setting<std::optional<std::string>>(*db, kAlertDesignKey);
  };
  auto stored = co_await run_blocking(std::move(read));
  // An unreadable choice counts as no choice.
  if (!stored || !*stored || !**stored) co_return std::nullopt;
  std::string id = std::move(***stored);
  auto found = co_await get_design(std::move(id));
  if (!found || !*found) co_return std::nullopt;
  if ((*found)->kind() != designs::DesignKind::Alert) co_return std::nullopt;
  co_return std::move(**found);
}

boost::asio::awaitable<void> ensure_active_alert_design(std::shared_ptr<store::Db> db, DesignLookup get_design,
                                                        std::function<void(std::optional<designs::Design>)> install) {
  auto design = co_await load_active_alert_design(std::move(db), std::move(get_design));
  install(std::move(design));
}

}  // namespace qv::engine
