#include "qv/store/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "qv/json/parse.hpp"
#include "qv/log.hpp"
#include "qv/store/save_queue.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kLogTarget = "quorvel_store::durable";

std::atomic<std::uint64_t> g_temp_counter{0};

std::error_code last_error() { return {errno, std::system_category()}; }

// Closes a descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  [[nodiscard]] bool ok() const { return fd_ >= 0; }
  int close() {
    if (fd_ < 0) return 0;
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

int open_retrying_eintr(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

IoResult write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    if (n == 0) return fail(std::make_error_code(std::errc::io_error));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

IoResult fsync_retrying_eintr(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return fail(last_error());
  }
  return {};
}

IoResult write_temp_file(const std::filesystem::path& temp, std::string_view bytes) {
  Fd fd(open_retrying_eintr(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
  if (!fd.ok()) return fail(last_error());
  QV_TRY(write_all(fd.get(), bytes));
  QV_TRY(fsync_retrying_eintr(fd.get()));
  if (fd.close() != 0 && errno != EINTR) return fail(last_error());
  return {};
}

void sync_folder(const std::filesystem::path& folder) {
  Fd fd(open_retrying_eintr(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (fd.ok()) (void)::fsync(fd.get());
}

Result<std::string, std::error_code> read_whole(const std::filesystem::path& path) {
  Fd fd(open_retrying_eintr(path.c_str(), O_RDONLY));
  if (!fd.ok()) return fail(last_error());
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

IoResult unlink_once(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return fail(last_error());
  return {};
}

}  // namespace

std::filesystem::path bak_path(const std::filesystem::path& path) {
  auto p = path;
  p += ".bak";
  return p;
}

std::filesystem::path next_temp_path(const std::filesystem::path& path) {
  auto n = g_temp_counter.fetch_add(1, std::memory_order_relaxed);
  auto p = path;
  p += "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp";
  return p;
}

Result<std::string, std::error_code> read_file_retrying(const std::filesystem::path& path) {
  return retry_busy([&] { return read_whole(path); });
}

IoResult write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
  auto parent = path.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) return fail(ec);
  }
  auto temp = next_temp_path(path);
  auto written = write_temp_file(temp, bytes);
  if (written) written = rename_with_retry(temp, path);
  if (!written) {
    durable::queue::wait_idle(temp);
    (void)remove_file_retrying(temp);
    return written;
  }
  if (!parent.empty()) sync_folder(parent);
  return {};
}

IoResult rename_with_retry(const std::filesystem::path& from, const std::filesystem::path& to) {
  durable::queue::wait_idle(from);
  return retry_busy([&]() -> IoResult {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(last_error());
    return {};
  });
}

IoResult remove_file_retrying(const std::filesystem::path& path) {
  auto r = retry_busy([&] { return unlink_once(path); });
  if (!r && r.error() == std::errc::no_such_file_or_directory) return {};
  return r;
}

IoResult save_json_file(const std::filesystem::path& path, std::string_view bytes) {
  // The .bak only ever takes content that was a whole valid document, so a damaged or
  // empty file never pushes out the last good copy.
  if (auto current = read_file_retrying(path); current && !current->empty() && json::parse(*current)) {
    if (auto b = write_file_atomic(bak_path(path), *current); !b) {
      log::warn(kLogTarget, "couldn't update .bak before saving",
                {{"error", b.error().message()}, {"file", path.string()}});
    }
  }
  return write_file_atomic(path, bytes);
}

void remove_json_file(const std::filesystem::path& path) {
  for (const auto& p : {path, bak_path(path)}) {
    if (auto r = remove_file_retrying(p); !r) {
      log::warn(kLogTarget, "couldn't remove file", {{"error", r.error().message()}, {"file", p.string()}});
    }
  }
}

}  // namespace qv::store
