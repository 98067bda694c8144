#include "qv/engine/state/plain_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qv::engine {
namespace {

PlainFileError os_error(int err) {
  std::error_code code(err, std::generic_category());
  return {code, code.message()};
}

PlainFileError refusal(const char* message) { return {std::make_error_code(std::errc::invalid_argument), message}; }

struct Identity {
  bool regular = false;
  dev_t dev = 0;
  ino_t ino = 0;
  nlink_t links = 0;
};

Result<Identity, PlainFileError> opened_identity(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(os_error(errno));
  return Identity{S_ISREG(st.st_mode), st.st_dev, st.st_ino, st.st_nlink};
}

}  // namespace

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PlainFile::~PlainFile() {
  if (fd_ >= 0) ::close(fd_);
}

Result<PlainFile, PlainFileError> open_plain_file(const std::string& path) {
  // Non-blocking so that a named pipe is refused instead of hanging the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(os_error(errno));
  PlainFile file(fd);  // closes on every refusal below

  const Identity opened = QV_TRY(opened_identity(fd));
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) return fail(os_error(errno));

  if (!opened.regular || !S_ISREG(named.st_mode)) return fail(refusal("not a plain file"));
  if (opened.links > 1 || opened.dev != named.st_dev || opened.ino != named.st_ino) {
    return fail(refusal("not the file the name is"));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(os_error(errno));
  return file;
}

}  // namespace qv::engine
