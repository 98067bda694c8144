#pragma once
// The support report draft the diagnostics bundle fills, and the ranked likely causes
// derived from it. `SupportReport::finish` (diagnostics_report.hpp) turns a draft into
// the finished report. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/diagnostics/diagnostics_report.hpp"
#include "qv/core/golive/stream_health.hpp"

namespace qv::diagnostics {

// Every member of the report but the causes, plus two inputs only the causes read.
struct SupportReportDraft {
  std::int64_t generated_at = 0;
  AppInfo app;
  OsInfo os;
  GpuInfo gpu;
  std::vector<EncoderInfo> encoders;
  AudioInfo audio;
  std::vector<golive::StreamHealthRecord> last_streams;  // any order; finish keeps the newest 5
  std::vector<CrashDumpInfo> crashes;
  std::vector<ConnectorHealth> connectors;
  std::vector<std::string> logs_included;
  std::optional<std::uint64_t> disk_free_mb;
  bool safe_mode = false;
  bool unclean_exit = false;
  std::vector<std::string> recent_log_errors;   // oldest first
  std::optional<std::string> selected_encoder;  // the encoder the studio settings name
};

// Most severe first, then by code; an unremarkable draft gives none.
[[nodiscard]] std::vector<LikelyCause> find_likely_causes(const SupportReportDraft& draft);

}  // namespace qv::diagnostics
