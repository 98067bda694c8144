#include "qv/rt/async_mutex.hpp"

namespace qv::rt {

boost::asio::awaitable<AsyncMutexGuard> AsyncMutex::lock() {
  SemaphorePermit permit = co_await sem_.acquire();
  co_return AsyncMutexGuard(std::move(permit));
}

std::optional<AsyncMutexGuard> AsyncMutex::try_lock() {
  auto permit = sem_.try_acquire();
  if (!permit) return std::nullopt;
  return AsyncMutexGuard(std::move(*permit));
}

}  // namespace qv::rt
