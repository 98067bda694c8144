#pragma once
// RemoteTunnel: the standing wish that the remote tunnel runs (settings row
// "remote_tunnel") and the engine's tunnel wake signal, which keeps at most one wake-up
// for the tunnel task's next wait. Runtime tasks; the row is written on the blocking
// pool before the signal fires, so a woken task reads the new wish.
#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/rt/notify.hpp"

namespace qv::engine {

class RemoteTunnel {
 public:
  explicit RemoteTunnel(const Engine& engine) : engine_(engine) {}

  // Stores the wish (a failed write is logged, not returned); wakes the tunnel task
  // when the tunnel is wanted. A running tunnel is not stopped here.
  [[nodiscard]] boost::asio::awaitable<void> set_remote_tunnel(bool wanted);

  // What the tunnel task waits on.
  [[nodiscard]] rt::Notify& tunnel_wake() { return tunnel_wake_; }

 private:
  WeakEngine engine_;
  rt::Notify tunnel_wake_;
};

}  // namespace qv::engine
