#include "qv/store/busy_retry.hpp"

#include <cerrno>
#include <ctime>

namespace qv::store {

void sleep_monotonic(std::chrono::milliseconds wait) {
  timespec left{};
  left.tv_sec = static_cast<time_t>(wait.count() / 1000);
  left.tv_nsec = static_cast<long>((wait.count() % 1000) * 1'000'000);
  // A signal cuts the sleep short; carry on with what is left.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
  }
}

bool is_busy_error(const std::error_code& ec) {
  return ec == std::errc::device_or_resource_busy || ec == std::errc::resource_unavailable_try_again ||
         ec == std::errc::operation_would_block;
}

}  // namespace qv::store
