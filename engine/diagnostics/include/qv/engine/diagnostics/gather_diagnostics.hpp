#pragma once
// Gathering a support report: what the app and computer are, the encoders, the sound
// set-up, the last streams' health, crash dumps, logs, connections, free disk space and
// Safe Mode, with the user's names and every kept secret collected to be blanked. Runs on
// the async runtime; the slow parts go to the blocking pool.
#include <boost/asio/awaitable.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/diagnostics/archive_attachment.hpp"
#include "qv/core/diagnostics/support_report.hpp"
#include "qv/engine/diagnostics/diagnostics_state.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr const char* kAppVersion = "4.1.1";
inline constexpr const char* kAppOs = "linux";
inline constexpr const char* kAppArch = "x86_64";
inline constexpr const char* kAppBuildMode = "release";
inline constexpr std::size_t kReportStreams = 5;
inline constexpr std::uint32_t kDefaultStudioSampleRate = 48'000;

struct GatheredDiagnostics {
  // Every member of the report but the likely causes; log and crash texts already
  // blanked.
  diagnostics::SupportReportDraft draft;
  // What must not appear in the report: the secrets and the personal words.
  std::vector<std::string> secrets;
  std::vector<std::string> personal_words;
  // For the archive only: the blanked log texts and crash dumps.
  std::vector<diagnostics::ArchiveAttachment> attachments;

  // The finished report, likely causes included, every text blanked once more.
  [[nodiscard]] diagnostics::SupportReport finish() &&;
};

// Callers hold `state->diagnostics_lock` across the call. Fails only when the blocking
// gathering job itself fails: EngineError::Unavailable with that failure's text.
[[nodiscard]] boost::asio::awaitable<Result<GatheredDiagnostics, EngineError>> gather_diagnostics(
    Engine engine, std::shared_ptr<DiagnosticsState> state, bool for_archive);

// The saved history newest first (later `started_at`, equal times by `id` in reverse byte
// order), the running stream's record in place of its saved one or first, five at most.
[[nodiscard]] std::vector<golive::StreamHealthRecord> report_streams(
    std::vector<golive::StreamHealthRecord> saved, std::optional<golive::StreamHealthRecord> running);

// The encoders, the renderer and the sound members from the studio's figures (an object;
// none without a studio).
void apply_studio_figures(diagnostics::SupportReportDraft& draft, const std::optional<json::Value>& figures);

}  // namespace qv::engine
