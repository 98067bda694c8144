#pragma once
// The crash files of the diagnostics bundle: the newest five files of the crash folder,
// each described for the support report and, when files are included and small enough,
// attached with every secret taken out. Reads files; call it on a blocking worker thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/archive_attachment.hpp"
#include "qv/core/diagnostics/diagnostics_report.hpp"

namespace qv::diagnostics {

inline constexpr std::size_t kMaxCrashFiles = 5;
inline constexpr std::uint64_t kMaxDumpBytes = 8'388'608;
inline constexpr std::uint64_t kMaxCrashLogBytes = 2'097'152;
inline constexpr std::uint64_t kMaxCrashAttachmentBytes = 16'777'216;

inline constexpr std::string_view kMinidumpKind = "minidump";
inline constexpr std::string_view kCrashLogKind = "log";
inline constexpr std::string_view kWindowsMinidumpSummary = "Windows minidump (redacted)";
inline constexpr std::string_view kBinaryDumpSummary = "Binary dump (redacted)";

struct CrashFiles {
  std::vector<CrashDumpInfo> records;          // newest first, as examined
  std::vector<ArchiveAttachment> attachments;  // named by their record's filename
};

// Never fails: an unlistable folder gives nothing, a file that can't be opened no record,
// a file that can't be read or doesn't fit a record that isn't included.
[[nodiscard]] CrashFiles collect_crash_files(const std::filesystem::path& crash_dir, bool include_files,
                                             const std::vector<std::string>& known_secrets,
                                             const std::vector<std::string>& user_names);

}  // namespace qv::diagnostics
