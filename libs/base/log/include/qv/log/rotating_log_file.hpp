#pragma once
// The log file's writer: appends whole records and moves the file aside to the rotated
// path before a record would take it past the limit. Used by one thread at a time.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "qv/result.hpp"

namespace qv::log {

inline constexpr std::uint64_t kLogFileLimit = 5'242'880;

class RotatingLogFile {
 public:
  // Opens `path` for appending (created with 0666 before the umask); `size` starts at
  // its length.
  [[nodiscard]] static Result<RotatingLogFile, std::error_code> open(std::filesystem::path path,
                                                                     std::filesystem::path rotated_path,
                                                                     std::uint64_t limit = kLogFileLimit);

  RotatingLogFile(RotatingLogFile&& other) noexcept;
  RotatingLogFile& operator=(RotatingLogFile&& other) noexcept;
  RotatingLogFile(const RotatingLogFile&) = delete;
  RotatingLogFile& operator=(const RotatingLogFile&) = delete;
  ~RotatingLogFile();

  // Writes one record whole, rotating first when the file is not empty and the record
  // would pass the limit. A record larger than the limit goes into a fresh file.
  [[nodiscard]] Result<void, std::error_code> write_all(std::string_view record);

  [[nodiscard]] std::uint64_t size() const { return size_; }

 private:
  RotatingLogFile(std::filesystem::path path, std::filesystem::path rotated_path, std::uint64_t limit,
                  int fd, std::uint64_t size);
  void rotate();

  std::filesystem::path path_;
  std::filesystem::path rotated_path_;
  std::uint64_t limit_;
  int fd_;  // -1 when no file is open
  std::uint64_t size_;
};

// At start: when `path` is `limit` bytes or more, replace `rotated_path` by it.
// Failures are ignored.
void rotate_at_start(const std::filesystem::path& path, const std::filesystem::path& rotated_path,
                     std::uint64_t limit = kLogFileLimit);

}  // namespace qv::log
