#pragma once
// The overlay sockets lock the alert queue through a plain AsyncMutex, while the engine
// keeps its queue behind its own async lock. The bridge makes the two one lock: it holds
// the gate whenever it is idle, and hands the gate to callers only while it holds the
// engine's lock itself. Callers announce themselves (want) before they wait for the gate
// and report in (entered) once they hold it, so the bridge knows when all are through.
// Runs as an engine task; any thread.
#include <atomic>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>

#include "qv/engine/engine.hpp"
#include "qv/rt/async_mutex.hpp"
#include "qv/rt/notify.hpp"

namespace qv::server::detail {

class QueueLockBridge : public std::enable_shared_from_this<QueueLockBridge> {
 public:
  explicit QueueLockBridge(engine::Engine engine);

  // Takes the gate and starts the bridge task.
  void start();
  // Ends the task at its next wait and lets the gate go.
  void stop();

  // A caller is about to wait for the gate.
  [[nodiscard]] rt::AsyncMutex& want();
  // The caller now holds the gate.
  void entered();

 private:
  [[nodiscard]] static boost::asio::awaitable<void> run(std::shared_ptr<QueueLockBridge> self,
                                                        rt::AsyncMutexGuard gate);
  // Holds the engine's lock while every caller announced so far goes through the gate.
  [[nodiscard]] boost::asio::awaitable<rt::AsyncMutexGuard> serve(rt::AsyncMutexGuard gate);

  engine::Engine engine_;
  rt::AsyncMutex gate_;
  rt::Notify wanted_;
  std::atomic<std::int64_t> pending_{0};
  std::atomic<bool> stopping_{false};
};

}  // namespace qv::server::detail
