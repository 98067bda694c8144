#include "qv/core/diagnostics/log_tail.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "archive_entry_names.hpp"
#include "file_read.hpp"
#include "qv/core/diagnostics/redaction.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::uint64_t kTailBytes = 1'048'576;
constexpr std::size_t kTailLines = 2'500;
constexpr std::size_t kErrorLines = 20;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// The last MiB of the file, starting at a whole line when the read began mid-file.
std::optional<std::string> read_tail(const std::filesystem::path& path) {
  const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return std::nullopt;
  bool mid_file = false;
  if (static_cast<std::uint64_t>(st.st_size) > kTailBytes) {
    if (::lseek(fd.get(), -static_cast<off_t>(kTailBytes), SEEK_END) >= 0) {
      mid_file = true;
    } else if (::lseek(fd.get(), 0, SEEK_SET) < 0) {
      return std::nullopt;
    }
  }
  std::string bytes;
  if (!detail::read_at_most(fd.get(), kTailBytes, bytes)) return std::nullopt;
  if (mid_file) {
    const auto lf = bytes.find('\n');
    if (lf != std::string::npos) bytes.erase(0, lf + 1);
  }
  return bytes;
}

std::string last_lines(std::string_view text) {
  std::size_t start = text.size();
  std::size_t pieces = 1;  // the piece after the last line feed, maybe empty
  while (start > 0) {
    const auto lf = text.rfind('\n', start - 1);
    if (lf == std::string_view::npos) return std::string(text);
    if (++pieces > kTailLines) return std::string(text.substr(lf + 1));
    start = lf;
  }
  return std::string(text);
}

}  // namespace

bool is_error_log_line(std::string_view line) {
  return line.find(" ERROR ") != std::string_view::npos || line.starts_with("ERROR ") ||
         line.find("panicked") != std::string_view::npos ||
         line.find("stopped unexpectedly") != std::string_view::npos ||
         line.find("OutOfMemory") != std::string_view::npos || line.find("DeviceLost") != std::string_view::npos;
}

LogTail collect_log_tail(const std::filesystem::path& logs_dir, bool include_files,
                         const std::vector<std::string>& known_secrets, const std::vector<std::string>& user_names) {
  LogTail out;
  for (const auto name : {kPreviousLogFile, kCurrentLogFile}) {
    const auto bytes = read_tail(logs_dir / name);
    if (!bytes) continue;
    auto text = redact_secrets(last_lines(utf8_lossy(*bytes)), known_secrets, user_names);

    std::size_t from = 0;
    while (from <= text.size()) {
      const auto lf = text.find('\n', from);
      auto line = std::string_view(text).substr(from, lf == std::string::npos ? std::string::npos : lf - from);
      if (line.ends_with('\r')) line.remove_suffix(1);
      if (is_error_log_line(line)) out.recent_error_lines.emplace_back(line);
      if (lf == std::string::npos) break;
      from = lf + 1;
    }
    out.listed.push_back("logs/" + detail::safe_entry_name(redact_secrets(name, known_secrets, user_names)));
    if (include_files) out.attachments.push_back({std::string(name), std::move(text)});
  }
  if (out.recent_error_lines.size() > kErrorLines) {
    out.recent_error_lines.erase(out.recent_error_lines.begin(),
                                 out.recent_error_lines.end() - static_cast<std::ptrdiff_t>(kErrorLines));
  }
  return out;
}

}  // namespace qv::diagnostics
