#include "qv/engine/features/cloud_bot_save.hpp"

#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/log.hpp"

namespace qv::engine {

boost::asio::awaitable<void> save_cloud_bot_state(std::function<CloudBotStatus()> copy_status,
                                                  std::shared_ptr<store::Db> db) {
  auto job = [db = std::move(db), status = copy_status()]() -> Result<void, StoreError> {
    return save_cloud_bot_state(*db, status);
  };
  auto saved = co_await run_blocking(std::move(job));
  if (!saved) {
    log::warn("quorvel_engine::cloud_bot", "couldn't save the cloud bot's state", {{"error", saved.error().text()}});
  }
}

}  // namespace qv::engine
