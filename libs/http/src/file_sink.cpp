#include "qv/http/file_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "qv/rt/run_blocking.hpp"

namespace qv::http {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kFlushBytes = 1 << 20;

SinkFailure file_failure(const std::string& path, const char* what, int err) {
  return SinkFailure{std::string("couldn't ") + what + " " + path + ": " + std::strerror(err)};
}

}  // namespace

// Shared with the blocking jobs, so a job that outlives its caller still holds the file.
struct FileSink::Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

asio::awaitable<Result<std::unique_ptr<FileSink>, SinkFailure>> FileSink::create(std::filesystem::path path) {
  // GCC 12 destroys a lambda temporary inside co_await twice: keep jobs in named locals.
  auto job = [where = path.string()]() -> Result<int, SinkFailure> {
    const int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(file_failure(where, "create", errno));
    return fd;
  };
  auto opened = co_await rt::run_blocking(std::move(job));
  if (!opened) co_return fail(SinkFailure{opened.error().text()});
  if (!*opened) co_return fail(opened->error());
  auto descriptor = std::make_shared<Descriptor>(**opened);
  std::unique_ptr<FileSink> sink(new FileSink(path, descriptor));
  co_return sink;
}

FileSink::FileSink(std::filesystem::path path, std::shared_ptr<Descriptor> fd)
    : path_(std::move(path)), fd_(std::move(fd)) {}

FileSink::~FileSink() = default;

asio::awaitable<Result<void, SinkFailure>> FileSink::write(std::string bytes) {
  size_ += bytes.size();
  pending_ += bytes;
  if (pending_.size() < kFlushBytes) co_return Result<void, SinkFailure>{};
  co_return co_await flush();
}

asio::awaitable<Result<void, SinkFailure>> FileSink::flush() {
  if (pending_.empty()) co_return Result<void, SinkFailure>{};
  if (!fd_) co_return fail(SinkFailure{"the file " + path_.string() + " is already closed"});
  auto job = [fd = fd_, data = std::move(pending_), where = path_.string()]() -> Result<void, SinkFailure> {
    std::size_t at = 0;
    while (at < data.size()) {
      const ssize_t n = ::write(fd->fd, data.data() + at, data.size() - at);
      if (n < 0) {
        if (errno == EINTR) continue;
        return fail(file_failure(where, "write", errno));
      }
      at += static_cast<std::size_t>(n);
    }
    return {};
  };
  auto written = co_await rt::run_blocking(std::move(job));
  pending_.clear();
  if (!written) co_return fail(SinkFailure{written.error().text()});
  co_return std::move(*written);
}

asio::awaitable<Result<void, SinkFailure>> FileSink::finish() {
  auto flushed = co_await flush();
  if (!flushed) co_return flushed;
  auto closing = std::move(fd_);
  auto job = [fd = std::move(closing), where = path_.string()]() -> Result<void, SinkFailure> {
    const int raw = std::exchange(fd->fd, -1);
    if (::close(raw) != 0) return fail(file_failure(where, "close", errno));
    return {};
  };
  auto closed = co_await rt::run_blocking(std::move(job));
  if (!closed) co_return fail(SinkFailure{closed.error().text()});
  co_return std::move(*closed);
}

}  // namespace qv::http
