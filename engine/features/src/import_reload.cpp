#include "qv/engine/features/import_reload.hpp"

#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"

namespace qv::engine {

boost::asio::awaitable<Result<void, EngineError>> apply_import(ConfigLock& config_lock, ImportReloadSteps steps) {
  auto guard = co_await config_lock.lock();
  auto loaded = co_await run_blocking(std::move(steps.load));
  if (!loaded) co_return fail(std::move(loaded).error());
  (*loaded)();

  if (steps.save_design) co_await steps.save_design();
  if (steps.list_autoreplies) {
    auto listed = co_await steps.list_autoreplies();
    if (!listed) {
      log::error("quorvel_engine", "couldn't load auto-replies", {{"err", listed.error().text()}});
    } else if (steps.compile_auto_replies) {
      steps.compile_auto_replies(std::move(*listed));
    }
  }
  if (steps.refresh_links) co_await steps.refresh_links();
  co_return Result<void, EngineError>();
}

}  // namespace qv::engine
