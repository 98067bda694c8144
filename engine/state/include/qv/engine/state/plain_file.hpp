#pragma once
// Opens only the plain file that a name really names: no symbolic link, no second hard
// link, nothing swapped in between the look-up and the open. Any thread (blocking).
#include <string>
#include <system_error>

#include "qv/result.hpp"

namespace qv::engine {

// An open, read-only descriptor; closed when dropped.
class PlainFile {
 public:
  explicit PlainFile(int fd) : fd_(fd) {}
  PlainFile(PlainFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PlainFile& operator=(PlainFile&& other) noexcept;
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;
  ~PlainFile();

  [[nodiscard]] int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

struct PlainFileError {
  // The system's own error, or invalid_argument for a refusal.
  std::error_code code;
  // "not a plain file", "not the file the name is", or the system's text.
  std::string message;
};

[[nodiscard]] Result<PlainFile, PlainFileError> open_plain_file(const std::string& path);

}  // namespace qv::engine
