#pragma once
// The tails of the program's own logs for the diagnostics bundle: listed for the report,
// their recent error lines for the likely causes, and their redacted text as archive
// attachments. Reads files; call it on a blocking worker thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/archive_attachment.hpp"

namespace qv::diagnostics {

// Read in this order: the previous run's log, then the current one.
inline constexpr std::string_view kPreviousLogFile = "quorvel.1.log";
inline constexpr std::string_view kCurrentLogFile = "quorvel.log";

struct LogTail {
  std::vector<std::string> listed;              // "logs/<name>", one per log that could be read
  std::vector<ArchiveAttachment> attachments;   // only when files are included
  std::vector<std::string> recent_error_lines;  // at most the last 20, oldest first
};

// At most the last MiB and 2,500 lines of each log, redacted. Never fails: a log that
// can't be read is left out.
[[nodiscard]] LogTail collect_log_tail(const std::filesystem::path& logs_dir, bool include_files,
                                       const std::vector<std::string>& known_secrets,
                                       const std::vector<std::string>& user_names);

// A line the likely causes count as an error (case-sensitive).
[[nodiscard]] bool is_error_log_line(std::string_view line);

}  // namespace qv::diagnostics
