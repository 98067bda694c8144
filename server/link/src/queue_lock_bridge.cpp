#include "queue_lock_bridge.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "qv/log.hpp"

namespace qv::server::detail {

namespace asio = boost::asio;

namespace {
constexpr std::string_view kTarget = "quorvel_server";
// A caller that announced itself and never came to the gate (its task ended on the
// way) is given up after this many short waits, so the engine's lock is never kept.
constexpr int kLateCallerTries = 1000;
constexpr std::chrono::milliseconds kLateCallerWait{1};
}  // namespace

QueueLockBridge::QueueLockBridge(engine::Engine engine) : engine_(std::move(engine)) {}

void QueueLockBridge::start() {
  auto gate = gate_.try_lock();
  if (!gate) throw std::logic_error("the alert queue bridge started twice");
  (void)engine_.spawn(run(shared_from_this(), std::move(*gate)));
}

void QueueLockBridge::stop() {
  stopping_ = true;
  wanted_.notify_one();
}

rt::AsyncMutex& QueueLockBridge::want() {
  ++pending_;
  wanted_.notify_one();
  return gate_;
}

void QueueLockBridge::entered() {
  // Never below zero: a caller given up on may still come through later.
  std::int64_t now = pending_.load();
  while (now > 0 && !pending_.compare_exchange_weak(now, now - 1)) {
  }
}

asio::awaitable<void> QueueLockBridge::run(std::shared_ptr<QueueLockBridge> self, rt::AsyncMutexGuard gate) {
  for (;;) {
    co_await self->wanted_.notified();
    if (self->stopping_) co_return;
    gate = co_await self->serve(std::move(gate));
  }
}

asio::awaitable<rt::AsyncMutexGuard> QueueLockBridge::serve(rt::AsyncMutexGuard gate) {
  auto queue = co_await engine_.state().alert_queue.lock();
  asio::steady_timer timer(co_await asio::this_coro::executor);
  int idle_rounds = 0;
  while (pending_ > 0 && !stopping_) {
    const std::int64_t before = pending_;
    // Every caller waiting now gets the gate before the bridge takes it back.
    gate.unlock();
    gate = co_await gate_.lock();
    if (pending_ < before) {
      idle_rounds = 0;
      continue;
    }
    // Announced but not yet waiting: give it a moment to reach the gate.
    if (++idle_rounds > kLateCallerTries) {
      log::warn(kTarget, "an alert queue caller never came to the lock", {{"pending", std::to_string(before)}});
      pending_ = 0;
      break;
    }
    timer.expires_after(kLateCallerWait);
    co_await timer.async_wait(asio::use_awaitable);
  }
  queue.unlock();
  co_return gate;
}

}  // namespace qv::server::detail
