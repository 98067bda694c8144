#include "qv/engine/alerts/event_history.hpp"

#include <algorithm>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/store/events/event_log.hpp"

namespace qv::engine {

boost::asio::awaitable<Result<std::vector<Event>, EngineError>> list_events(std::shared_ptr<store::Db> db,
                                                                           std::optional<std::int64_t> before,
                                                                           std::vector<std::string> kinds,
                                                                           std::uint32_t limit, bool without_hidden) {
  // No seq lies below a negative bound, so one reads as 0.
  std::optional<std::uint64_t> below;
  if (before) below = static_cast<std::uint64_t>(std::max<std::int64_t>(*before, 0));
  auto job = [db = std::move(db), below, kinds = std::move(kinds), limit, without_hidden] {
    return store::event_page(*db, below, kinds, limit, without_hidden);
  };
  return run_blocking(std::move(job));
}

}  // namespace qv::engine
