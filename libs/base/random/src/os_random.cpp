#include <qv/os_random.hpp>

#include "os_random_detail.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>

namespace qv {
namespace {

// Set once the kernel has shown it has no getrandom (or forbids it).
std::atomic<bool> g_use_device{false};

std::error_code errno_code() { return {errno, std::system_category()}; }

// The device is opened on first need and kept; a failed open is tried again next time.
Result<int, std::error_code> device_fd() {
  static std::mutex mutex;
  static int fd = -1;
  std::lock_guard lock(mutex);
  if (fd >= 0) return fd;
  int opened;
  do {
    opened = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) return fail(errno_code());
  fd = opened;
  return fd;
}

Result<void, std::error_code> read_device(std::span<std::uint8_t> out) {
  const int fd = QV_TRY(device_fd());
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno_code());
    if (n == 0) return fail(std::make_error_code(std::errc::io_error));
    done += static_cast<std::size_t>(n);
  }
  return {};
}

}  // namespace

namespace detail {

void os_random_unavailable(std::error_code error) noexcept {
  const std::string message = std::string(kOsRandomUnavailable) + ": " + error.message() + "\n";
  std::fputs(message.c_str(), stderr);
  std::fflush(stderr);
  std::abort();
}

}  // namespace detail

Result<void, std::error_code> try_fill_os_random(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size() && !g_use_device.load(std::memory_order_relaxed)) {
    const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != ENOSYS && errno != EPERM) return fail(errno_code());
    g_use_device.store(true, std::memory_order_relaxed);
  }
  if (done == out.size()) return {};
  return read_device(out.subspan(done));
}

void fill_os_random(std::span<std::uint8_t> out) {
  auto filled = try_fill_os_random(out);
  if (!filled) detail::os_random_unavailable(filled.error());
}

Result<std::uint64_t, std::error_code> os_random_u64() {
  std::uint8_t bytes[8];
  QV_TRY(try_fill_os_random(bytes));
  std::uint64_t value = 0;
  for (std::uint8_t b : bytes) value = value << 8 | b;
  return value;
}

Result<std::uint64_t, std::error_code> os_random_below(std::uint64_t bound) {
  if (bound == 0) throw std::invalid_argument("os_random_below needs a bound of at least 1");
  return detail::draw_below(bound, [] { return os_random_u64(); });
}

}  // namespace qv
