#include "qv/log/rotating_log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace qv::log {
namespace {

std::uint64_t sat_add(std::uint64_t a, std::uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

int open_retrying(const std::filesystem::path& path, int flags) {
  while (true) {
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

std::uint64_t file_length(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

Result<RotatingLogFile, std::error_code> RotatingLogFile::open(std::filesystem::path path,
                                                               std::filesystem::path rotated_path,
                                                               std::uint64_t limit) {
  const int fd = open_retrying(path, O_APPEND);
  if (fd < 0) return fail(std::error_code(errno, std::generic_category()));
  const std::uint64_t size = file_length(fd);
  return RotatingLogFile(std::move(path), std::move(rotated_path), limit, fd, size);
}

RotatingLogFile::RotatingLogFile(std::filesystem::path path, std::filesystem::path rotated_path,
                                 std::uint64_t limit, int fd, std::uint64_t size)
    : path_(std::move(path)), rotated_path_(std::move(rotated_path)), limit_(limit), fd_(fd), size_(size) {}

RotatingLogFile::RotatingLogFile(RotatingLogFile&& other) noexcept
    : path_(std::move(other.path_)),
      rotated_path_(std::move(other.rotated_path_)),
      limit_(other.limit_),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_) {}

RotatingLogFile& RotatingLogFile::operator=(RotatingLogFile&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) ::close(fd_);
  path_ = std::move(other.path_);
  rotated_path_ = std::move(other.rotated_path_);
  limit_ = other.limit_;
  fd_ = std::exchange(other.fd_, -1);
  size_ = other.size_;
  return *this;
}

RotatingLogFile::~RotatingLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RotatingLogFile::rotate() {
  if (fd_ >= 0) ::close(fd_);
  std::remove(rotated_path_.c_str());
  std::rename(path_.c_str(), rotated_path_.c_str());
  fd_ = open_retrying(path_, O_TRUNC);
  if (fd_ >= 0) size_ = 0;
}

Result<void, std::error_code> RotatingLogFile::write_all(std::string_view record) {
  while (!record.empty()) {
    if (size_ != 0 && sat_add(size_, record.size()) > limit_) rotate();
    if (fd_ < 0) {
      fd_ = open_retrying(path_, O_APPEND);
      if (fd_ < 0) return fail(std::error_code(errno, std::generic_category()));
      size_ = file_length(fd_);
    }
    const ssize_t n = ::write(fd_, record.data(), record.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::error_code(errno, std::generic_category()));
    if (n == 0) return fail(std::make_error_code(std::errc::io_error));
    size_ = sat_add(size_, static_cast<std::uint64_t>(n));
    record.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void rotate_at_start(const std::filesystem::path& path, const std::filesystem::path& rotated_path,
                     std::uint64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) < limit) return;
  std::remove(rotated_path.c_str());
  std::rename(path.c_str(), rotated_path.c_str());
}

}  // namespace qv::log
