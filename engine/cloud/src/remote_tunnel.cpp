#include "qv/engine/cloud/remote_tunnel.hpp"

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/log.hpp"

namespace qv::engine {

boost::asio::awaitable<void> RemoteTunnel::set_remote_tunnel(bool wanted) {
  if (auto engine = engine_.upgrade()) {
    auto job = [db = engine->db(), wanted] { return save_remote_tunnel(*db, RemoteTunnelSetting{wanted}); };
    auto saved = co_await run_blocking(std::move(job));
    if (!saved) {
      log::warn("quorvel_engine::remote", "couldn't save the remote tunnel setting", {{"error", saved.error().text()}});
    }
  }
  // The wake-up goes out even after a failed write; the task then finds the older wish.
  if (wanted) tunnel_wake_.notify_one();
}

}  // namespace qv::engine
