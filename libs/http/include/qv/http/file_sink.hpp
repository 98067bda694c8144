#pragma once
// A part streamed to a new file. Bytes are gathered up to 1 MiB and written on the
// blocking pool, so the runtime's threads never wait on the disk. Used by one task at a
// time on the async runtime; await each call at once.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "qv/http/part_sink.hpp"
#include "qv/result.hpp"

namespace qv::http {

class FileSink final : public PartSink {
 public:
  // Creates `path`, which must not exist yet (owner read/write only).
  [[nodiscard]] static boost::asio::awaitable<Result<std::unique_ptr<FileSink>, SinkFailure>> create(
      std::filesystem::path path);

  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  [[nodiscard]] boost::asio::awaitable<Result<void, SinkFailure>> write(std::string bytes) override;
  // Writes what is still gathered and closes the file.
  [[nodiscard]] boost::asio::awaitable<Result<void, SinkFailure>> finish() override;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // Bytes taken so far.
  [[nodiscard]] std::uint64_t size() const { return size_; }

  struct Descriptor;

 private:
  FileSink(std::filesystem::path path, std::shared_ptr<Descriptor> fd);
  [[nodiscard]] boost::asio::awaitable<Result<void, SinkFailure>> flush();

  std::filesystem::path path_;
  std::shared_ptr<Descriptor> fd_;
  std::string pending_;
  std::uint64_t size_ = 0;
};

}  // namespace qv::http
