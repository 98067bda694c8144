#pragma once
// Where the content of one multipart part goes: a buffer in memory, a file, or whatever
// the handler writes. The reader hands the content over chunk by chunk, so a sink only
// ever holds what it chooses to. Used by one task at a time; await each call at once.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <string>

#include "qv/result.hpp"

namespace qv::http {

// Why a sink refused the bytes (a full disk, a part longer than the buffer takes).
struct SinkFailure {
  std::string text;
};

class PartSink {
 public:
  virtual ~PartSink() = default;
  // Takes the next bytes of the part.
  [[nodiscard]] virtual boost::asio::awaitable<Result<void, SinkFailure>> write(std::string bytes) = 0;
  // Called once after the part's last bytes.
  [[nodiscard]] virtual boost::asio::awaitable<Result<void, SinkFailure>> finish() = 0;
};

// Keeps the part in memory, up to `max_bytes`; a longer part fails the copy.
class BufferSink final : public PartSink {
 public:
  explicit BufferSink(std::uint64_t max_bytes) : max_bytes_(max_bytes) {}

  [[nodiscard]] boost::asio::awaitable<Result<void, SinkFailure>> write(std::string bytes) override;
  [[nodiscard]] boost::asio::awaitable<Result<void, SinkFailure>> finish() override;

  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  [[nodiscard]] std::string take() { return std::move(bytes_); }

 private:
  std::uint64_t max_bytes_;
  std::string bytes_;
};

}  // namespace qv::http
