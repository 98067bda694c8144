#include "qv/engine/cloud/cloud_neighbours.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qv/engine/engine.hpp"
#include "qv/engine/features/active_alert_design.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/store/media/design_writes.hpp"

namespace qv::engine {
namespace {

// A design the store no longer has is no design, not a failure.
Result<std::optional<designs::Design>, StoreError> stored_design(store::Db& db, const std::string& id) {
  auto design = store::load_design(db, id);
  if (design) return std::optional<designs::Design>(std::move(*design));
  if (std::holds_alternative<StoreError::NotFound>(design.error().kind)) return std::optional<designs::Design>();
  return fail(std::move(design.error()));
}

boost::asio::awaitable<Result<std::optional<designs::Design>, EngineError>> find_stored_design(
    std::shared_ptr<store::Db> db, std::string id) {
  auto job = [db = std::move(db), id = std::move(id)] { return stored_design(*db, id); };
  co_return co_await run_blocking(std::move(job));
}

}  // namespace

boost::asio::awaitable<void> CloudNeighbours::reload_active_alert_design(Engine engine) {
  std::shared_ptr<store::Db> db = engine.db();
  DesignLookup lookup = [db](std::string id) { return find_stored_design(db, std::move(id)); };
  auto design = co_await load_active_alert_design(db, std::move(lookup));
  engine.write_pipeline_state()->active_alert_design = std::move(design);
}

}  // namespace qv::engine
