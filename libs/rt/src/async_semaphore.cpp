#include "qv/rt/async_semaphore.hpp"

#include <algorithm>
#include <deque>
#include <mutex>

#include "qv/rt/detail/cancelled.hpp"
#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

struct SemaphorePermit::State final : detail::WaitOwner {
  void withdraw(const detail::Waiter* w) override {
    std::lock_guard lock(mutex);
    std::erase_if(waiters, [w](const detail::WaiterPtr& p) { return p.get() == w; });
  }
  void pass_on() override { release_one(); }

  mutable std::mutex mutex;
  std::size_t permits = 0;
  std::deque<detail::WaiterPtr> waiters;

  void release_one() {
    std::lock_guard lock(mutex);
    while (!waiters.empty()) {
      auto w = std::move(waiters.front());
      waiters.pop_front();
      // The permit goes straight to the next waiter, so no later arrival can take it.
      if (detail::wake(w)) return;
    }
    ++permits;
  }
};

SemaphorePermit::SemaphorePermit(SemaphorePermit&& other) noexcept
    : state_(std::move(other.state_)) {}

SemaphorePermit& SemaphorePermit::operator=(SemaphorePermit&& other) noexcept {
  if (this != &other) {
    release();
    state_ = std::move(other.state_);
  }
  return *this;
}

SemaphorePermit::~SemaphorePermit() { release(); }

void SemaphorePermit::release() {
  if (!state_) return;
  auto state = std::move(state_);
  state->release_one();
}

AsyncSemaphore::AsyncSemaphore(std::size_t permits)
    : state_(std::make_shared<SemaphorePermit::State>()) {
  state_->permits = permits;
}

boost::asio::awaitable<SemaphorePermit> AsyncSemaphore::acquire() {
  auto state = state_;
  if (detail::may_skip_suspend()) {
    if (auto permit = try_acquire()) co_return std::move(*permit);
  }
  auto enlist = [&state](const detail::WaiterPtr& w) {
    std::lock_guard lock(state->mutex);
    if (state->waiters.empty() && state->permits > 0) {
      --state->permits;
      return false;
    }
    state->waiters.push_back(w);
    return true;
  };
  if (!co_await detail::suspend(enlist, state)) detail::throw_cancelled();
  co_return SemaphorePermit(std::move(state));
}

std::optional<SemaphorePermit> AsyncSemaphore::try_acquire() {
  std::lock_guard lock(state_->mutex);
  if (!state_->waiters.empty() || state_->permits == 0) return std::nullopt;
  --state_->permits;
  return SemaphorePermit(state_);
}

std::size_t AsyncSemaphore::available() const {
  std::lock_guard lock(state_->mutex);
  return state_->permits;
}

std::size_t AsyncSemaphore::waiting() const {
  std::lock_guard lock(state_->mutex);
  return state_->waiters.size();
}

}  // namespace qv::rt
