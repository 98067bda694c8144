#include "qv/core/diagnostics/crash_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "archive_entry_names.hpp"
#include "file_read.hpp"
#include "qv/core/diagnostics/byte_redaction.hpp"
#include "qv/core/diagnostics/redaction.hpp"
#include "qv/text/utf8.hpp"

namespace qv::diagnostics {
namespace {

struct Entry {
  std::filesystem::path path;
  std::string name;                                               // raw bytes
  std::optional<std::pair<std::int64_t, std::int64_t>> modified;  // seconds, nanoseconds
};

std::vector<Entry> list_newest_first(const std::filesystem::path& dir) {
  std::vector<Entry> entries;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return entries;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    Entry e{it->path(), it->path().filename().string(), std::nullopt};
    struct stat st {};
    if (::stat(e.path.c_str(), &st) == 0)
      e.modified = std::pair{std::int64_t{st.st_mtim.tv_sec}, std::int64_t{st.st_mtim.tv_nsec}};
    entries.push_back(std::move(e));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.modified.has_value() != b.modified.has_value()) return a.modified.has_value();
    if (a.modified && *a.modified != *b.modified) return *a.modified > *b.modified;
    return a.name < b.name;
  });
  return entries;
}

bool is_memory_dump(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  std::string ext(name.substr(dot + 1));
  for (auto& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext == "mdmp" || ext == "dmp";
}

std::optional<std::int64_t> modified_ms(const struct stat& st) {
  const std::int64_t sec = st.st_mtim.tv_sec;
  if (sec < 0) return std::nullopt;
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t extra = st.st_mtim.tv_nsec / 1'000'000;
  if (sec > (kMax - extra) / 1000) return kMax;
  return sec * 1000 + extra;
}

}  // namespace

CrashFiles collect_crash_files(const std::filesystem::path& crash_dir, bool include_files,
                               const std::vector<std::string>& known_secrets,
                               const std::vector<std::string>& user_names) {
  CrashFiles out;
  std::set<std::string> used_names;
  std::uint64_t total = 0;
  const auto entries = list_newest_first(crash_dir);
  for (std::size_t n = 0; n < entries.size() && n < kMaxCrashFiles; ++n) {
    const auto& entry = entries[n];
    const int fd = ::open(entry.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      continue;
    }
    const bool dump = is_memory_dump(entry.name);
    CrashDumpInfo info;
    const std::string shown = is_valid_utf8(entry.name) ? entry.name : std::string("crash");
    info.filename = detail::unique_entry_name(
        used_names, detail::safe_entry_name(redact_secrets(shown, known_secrets, user_names)));
    info.modified_ms = modified_ms(st);
    info.size_bytes = static_cast<std::uint64_t>(st.st_size);
    info.kind = dump ? kMinidumpKind : kCrashLogKind;

    const auto limit = dump ? kMaxDumpBytes : kMaxCrashLogBytes;
    std::string content;
    bool readable = false;
    if (total > kMaxCrashAttachmentBytes - 1) {
      total = kMaxCrashAttachmentBytes;
    } else if (include_files && info.size_bytes <= limit && total + info.size_bytes <= kMaxCrashAttachmentBytes) {
      // One byte past the limit tells a file that grew while it was read.
      readable = detail::read_at_most(fd, limit + 1, content) && content.size() <= limit;
    }
    ::close(fd);
    if (readable) {
      if (dump) {
        const bool signed_dump = content.size() >= 4 && content.starts_with("MDMP");
        redact_bytes(content, known_secrets, user_names);
        info.summary = std::string(signed_dump ? kWindowsMinidumpSummary : kBinaryDumpSummary);
      } else {
        content = redact_secrets(utf8_lossy(content), known_secrets, user_names);
      }
      if (content.size() <= limit && total + content.size() <= kMaxCrashAttachmentBytes) {
        total += content.size();
        info.included_in_zip = true;
        out.attachments.push_back({info.filename, std::move(content)});
      }
    }
    out.records.push_back(std::move(info));
  }
  return out;
}

}  // namespace qv::diagnostics
