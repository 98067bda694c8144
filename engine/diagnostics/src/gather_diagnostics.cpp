#include "qv/engine/diagnostics/gather_diagnostics.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

#include "qv/core/diagnostics/crash_files.hpp"
#include "qv/core/diagnostics/log_tail.hpp"
#include "qv/engine/diagnostics/report_needles.hpp"
#include "qv/engine/host/studio_host.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/stream_health_history.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using golive::StreamHealthRecord;

namespace {

constexpr std::string_view kTarget = "quorvel_engine::diagnostics";
constexpr std::array kReportPlatforms = {Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Facebook};

// What the blocking job brings back.
struct JobOutput {
  std::vector<std::string> secrets;
  SystemFacts facts;
  std::optional<std::uint64_t> disk_free_mb;
  diagnostics::LogTail logs;
  diagnostics::CrashFiles crashes;
};

std::optional<std::uint64_t> free_space_mb(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto space = std::filesystem::space(dir, ec);
  if (ec || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return space.available / (1024 * 1024);
}

const std::string* text_member(const std::optional<json::Value>& figures, std::string_view name) {
  if (!figures) return nullptr;
  const json::Value* member = figures->find(name);
  return member ? member->as_string() : nullptr;
}

std::optional<diagnostics::DiagnosticsEncoder> read_encoder(const json::Value& entry) {
  const json::Value* id = entry.find("id");
  const json::Value* label = entry.find("label");
  const json::Value* hardware = entry.find("hardware");
  const json::Value* codec = entry.find("codec");
  if (!id || !id->as_string() || !label || !label->as_string() || !hardware || !hardware->as_bool() || !codec ||
      !codec->as_string()) {
    return std::nullopt;
  }
  diagnostics::DiagnosticsEncoder out;
  out.id = *id->as_string();
  out.label = *label->as_string();
  out.hardware = *hardware->as_bool();
  out.codec = *codec->as_string();
  return out;
}

std::vector<diagnostics::DiagnosticsEncoder> default_encoders() {
  return {
      diagnostics::DiagnosticsEncoder{"H.264", true, "ffmpeg_hardware", "Hardware (NVENC, AMF or Quick Sync)", false},
      diagnostics::DiagnosticsEncoder{"H.264", false, "obs_x264", "x264", false},
  };
}

}  // namespace

std::vector<StreamHealthRecord> report_streams(std::vector<StreamHealthRecord> saved,
                                               std::optional<StreamHealthRecord> running) {
  std::sort(saved.begin(), saved.end(), [](const StreamHealthRecord& a, const StreamHealthRecord& b) {
    if (a.started_at != b.started_at) return a.started_at > b.started_at;
    return a.id > b.id;
  });
  if (saved.size() > kReportStreams) saved.resize(kReportStreams);
  if (!running) return saved;
  const auto same = std::find_if(saved.begin(), saved.end(), [&](const auto& r) { return r.id == running->id; });
  if (same != saved.end()) {
    *same = std::move(*running);
    return saved;
  }
  saved.insert(saved.begin(), std::move(*running));
  if (saved.size() > kReportStreams) saved.resize(kReportStreams);
  return saved;
}

void apply_studio_figures(diagnostics::SupportReportDraft& draft, const std::optional<json::Value>& figures) {
  if (const auto* renderer = text_member(figures, "renderer")) draft.gpu.active_renderer = *renderer;
  if (const auto* selected = text_member(figures, "video_encoder")) draft.selected_encoder = *selected;

  draft.encoders.clear();
  const json::Value* listed = figures ? figures->find("encoders") : nullptr;
  if (listed && listed->as_array() && !listed->as_array()->empty()) {
    for (const auto& entry : *listed->as_array()) {
      auto encoder = read_encoder(entry);
      if (!encoder) break;
      draft.encoders.push_back(std::move(*encoder));
    }
  } else {
    draft.encoders = default_encoders();
  }
  for (auto& encoder : draft.encoders) encoder.selected = draft.selected_encoder == encoder.id;

  draft.audio.studio_sample_rate_hz = kDefaultStudioSampleRate;
  if (const json::Value* rate = figures ? figures->find("sample_rate") : nullptr) {
    if (const auto* hz = rate->as_u64(); hz && *hz <= std::numeric_limits<std::uint32_t>::max()) {
      draft.audio.studio_sample_rate_hz = static_cast<std::uint32_t>(*hz);
    }
  }
  draft.audio.monitoring_device.reset();
  if (const auto* monitoring = text_member(figures, "monitoring")) draft.audio.monitoring_device = *monitoring;
}

diagnostics::SupportReport GatheredDiagnostics::finish() && {
  return diagnostics::SupportReport::finish(std::move(draft), secrets, personal_words);
}

asio::awaitable<Result<GatheredDiagnostics, EngineError>> gather_diagnostics(Engine engine,
                                                                             std::shared_ptr<DiagnosticsState> state,
                                                                             bool for_archive) {
  GatheredDiagnostics out;
  auto& draft = out.draft;
  draft.generated_at = qv::now_ms();

  const std::filesystem::path data_dir = engine.data_dir();
  std::vector<std::string> personal = redact_personal_paths(data_dir);
  std::shared_ptr<SecretStore> keychain = engine.secrets();

  // Only the destinations' ids: their addresses and keys stay where they are.
  std::vector<std::string> destination_ids;
  {
    auto golive = engine.state().golive_config.read();
    for (const auto& destination : golive->destinations) destination_ids.push_back(destination.id);
  }
  std::vector<std::filesystem::path> obs_paths = *engine.state().obs_config_paths.read();

  std::optional<json::Value> figures;
  if (auto host = engine.studio_host()) {
    std::shared_ptr<StudioHost> studio = std::move(*host);
    auto stats = co_await studio->engine_stats();
    if (stats) figures = std::move(*stats);
  }

  auto read_history = [](store::Db& db) { return store::load_stream_health(db); };
  auto history = co_await engine.with_db(std::move(read_history));
  std::vector<StreamHealthRecord> saved;
  if (history) {
    saved = std::move(*history);
  } else {
    log::warn(kTarget, "the stream health history couldn't be read", {{"error", history.error().text()}});
  }
  std::optional<StreamHealthRecord> running = *state->running_stream_health.lock();
  if (running && state->update_running_stream_health) state->update_running_stream_health(*running, figures);
  draft.last_streams = report_streams(std::move(saved), std::move(running));

  const SafeModeView safe = engine.state().safe_mode.view();
  draft.safe_mode = safe.active;
  draft.unclean_exit = safe.unclean_exit;

  {
    auto pipeline = engine.read_pipeline_state();
    for (const Platform platform : kReportPlatforms) {
      const auto found = pipeline->bot.statuses.find(std::string(platform_name(platform)));
      if (found == pipeline->bot.statuses.end()) continue;
      draft.connectors.push_back({platform, found->second.state, found->second.detail});
    }
  }

  auto job = [keychain, destination_ids, obs_paths, personal, data_dir, state, for_archive]() {
    JobOutput o;
    if (keychain) o.secrets = collect_report_secrets(*keychain, destination_ids, obs_paths);
    o.facts = state->system_info.facts();
    o.disk_free_mb = free_space_mb(data_dir);
    o.logs = diagnostics::collect_log_tail(data_dir / "logs", for_archive, o.secrets, personal);
    o.crashes = diagnostics::collect_crash_files(data_dir / "crashes", for_archive, o.secrets, personal);
    return o;
  };
  auto gathered = co_await rt::run_blocking(std::move(job));
  if (!gathered) co_return fail(EngineError(EngineError::Unavailable{gathered.error().text()}));
  JobOutput& found = *gathered;

  draft.os = std::move(found.facts.os);
  draft.gpu = std::move(found.facts.gpu);
  draft.gpu.active_renderer.reset();
  draft.gpu.is_software = draft.gpu.is_software || is_software_adapter(draft.gpu.device_type, draft.gpu.name);
  draft.audio.devices = std::move(found.facts.devices);
  draft.audio.enumeration_supported = found.facts.enumeration_supported;
  draft.disk_free_mb = found.disk_free_mb;
  draft.logs_included = std::move(found.logs.listed);
  draft.recent_log_errors = std::move(found.logs.recent_error_lines);
  draft.crashes = std::move(found.crashes.records);
  if (for_archive) {
    for (auto& a : found.logs.attachments) out.attachments.push_back(std::move(a));
    for (auto& a : found.crashes.attachments) out.attachments.push_back(std::move(a));
  }

  apply_studio_figures(draft, figures);
  draft.app = diagnostics::AppInfo{kAppVersion, kAppOs, kAppArch, kAppBuildMode};
  out.secrets = std::move(found.secrets);
  out.personal_words = std::move(personal);
  co_return out;
}

}  // namespace qv::engine
