#include "file_read.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qv::diagnostics::detail {

bool read_at_most(int fd, std::uint64_t max, std::string& out) {
  out.clear();
  char buf[64 * 1024];
  while (out.size() < max) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, max - out.size()));
    const auto got = ::read(fd, buf, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    out.append(buf, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace qv::diagnostics::detail
