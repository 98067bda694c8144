#include "qv/core/diagnostics/support_report.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>

#include "qv/core/diagnostics/redaction.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::diagnostics {
namespace {

constexpr std::size_t kKeptStreams = 5;
constexpr std::size_t kLogDetailChars = 240;

std::string one_decimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

double percent(std::uint64_t part, std::uint64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) * 100.0 / static_cast<double>(whole);
}

struct StreamFigures {
  double drop_pct = 0;
  double skip_pct = 0;
  double lag_pct = 0;
  std::uint32_t reconnects = 0;
  std::optional<std::string> failure;
  std::optional<std::pair<double, double>> violation;  // frame_ms, budget
};

StreamFigures stream_figures(const std::vector<golive::StreamHealthRecord>& streams) {
  StreamFigures f;
  for (const auto& s : streams) {
    std::uint64_t dest_dropped = 0;
    std::uint64_t dest_total = 0;
    for (const auto& d : s.destinations) {
      dest_dropped = add_saturating(dest_dropped, d.dropped_frames);
      dest_total = add_saturating(dest_total, d.total_frames);
      f.reconnects = std::max(f.reconnects, d.reconnects);
      if (!f.failure && d.state == "failed") {
        f.failure = d.platform + ": " + d.last_error.value_or("stream failed");
      }
    }
    f.drop_pct = std::max(f.drop_pct,
                          percent(std::max(s.dropped_frames, dest_dropped), std::max(dest_total, s.rendered_frames)));
    f.skip_pct = std::max(f.skip_pct, percent(s.skipped_frames, s.rendered_frames));
    f.lag_pct = std::max(f.lag_pct, percent(s.lagged_frames, s.rendered_frames));
    if (s.fps_target > 0) {
      const double budget = 1000.0 / static_cast<double>(s.fps_target);
      const bool worse = !f.violation || s.frame_ms > f.violation->first;
      if (s.frame_ms > 1.15 * budget && worse) f.violation = std::pair{s.frame_ms, budget};
    }
  }
  return f;
}

std::optional<std::string> selected_encoder_id(const SupportReportDraft& d) {
  if (d.selected_encoder) return d.selected_encoder;
  for (const auto& e : d.encoders) {
    if (e.selected) return e.id;
  }
  return std::nullopt;
}

void add_encoder_causes(const SupportReportDraft& d, std::vector<LikelyCause>& out) {
  const bool any_hardware = std::any_of(d.encoders.begin(), d.encoders.end(), [](const auto& e) { return e.hardware; });
  if (selected_encoder_id(d) == "obs_x264" && any_hardware) {
    out.push_back(
        {CauseSeverity::Info, "software_encoder_selected",
         "Using software (CPU) x264 encoder while hardware encoding is available",
         "CPU software encoding increases thermal/CPU load compared to GPU hardware encoders.",
         "Switch the stream video encoder to Hardware in Studio Settings > Output unless x264 is intentional."});
  }
  if (!d.encoders.empty() && !any_hardware) {
    out.push_back({CauseSeverity::Warning, "no_hardware_encoder", "No hardware video encoder detected",
                   "Only CPU software encoding (x264) is currently listed.",
                   "Verify GPU drivers are installed so hardware encoding stays available."});
  }
}

void add_audio_causes(const SupportReportDraft& d, std::vector<LikelyCause>& out) {
  const auto rate = d.audio.studio_sample_rate_hz;
  std::string mismatched;
  for (const auto& dev : d.audio.devices) {
    if (rate == 0 || !dev.sample_rate_hz || *dev.sample_rate_hz == rate) continue;
    if (!mismatched.empty()) mismatched += ", ";
    mismatched += dev.name + " (" + dev.kind + " at " + std::to_string(*dev.sample_rate_hz) + " Hz)";
  }
  if (!mismatched.empty()) {
    out.push_back({CauseSeverity::Warning, "audio_sample_rate_mismatch",
                   "Audio device sample rate differs from Quorvel's " + std::to_string(rate) + " Hz mix",
                   "Mismatched devices: " + mismatched,
                   "Set OS audio devices and Studio Settings > Audio to the same sample rate (usually 48000 Hz) to "
                   "avoid clock drift."});
  }
  const bool has_input =
      std::any_of(d.audio.devices.begin(), d.audio.devices.end(), [](const auto& dev) { return dev.kind == "input"; });
  if (d.audio.enumeration_supported && !has_input) {
    out.push_back({CauseSeverity::Info, "no_audio_input", "No microphone / audio input devices detected",
                   "Audio input device enumeration returned no active capture hardware.",
                   "Check microphone USB connection or OS Microphone privacy permissions."});
  }
}

void add_stream_causes(const SupportReportDraft& d, std::vector<LikelyCause>& out) {
  const auto f = stream_figures(d.last_streams);
  if (f.drop_pct >= 2 || f.reconnects > 0 || f.failure) {
    std::vector<std::string> parts;
    if (f.drop_pct >= 2) parts.push_back(one_decimal(f.drop_pct) + "% network frame drops");
    if (f.reconnects > 0) parts.push_back(std::to_string(f.reconnects) + " reconnect(s)");
    if (f.failure) parts.push_back(*f.failure);
    std::string detail;
    for (const auto& p : parts) detail += (detail.empty() ? "" : "; ") + p;
    out.push_back({f.drop_pct < 10 ? CauseSeverity::Warning : CauseSeverity::Critical, "stream_network_drops",
                   "Network instability or dropped frames in recent stream(s)", detail,
                   "Use wired Ethernet if possible, lower video bitrate, or turn on Auto Quality / Upload protection "
                   "in Go live."});
  }
  if (f.skip_pct >= 2) {
    out.push_back({f.skip_pct < 10 ? CauseSeverity::Warning : CauseSeverity::Critical, "stream_encoder_overload",
                   "Video encoder skipped " + one_decimal(f.skip_pct) + "% of frames in a recent stream",
                   "The encoder fell behind real time while encoding output frames.",
                   "Prefer a hardware encoder (VideoToolbox/NVENC/AMF/QSV) or reduce output resolution / frame rate."});
  }
  if (f.lag_pct >= 2 || f.violation) {
    const auto detail = f.violation ? "Render lag reached " + one_decimal(f.lag_pct) + "% and frame draw time hit " +
                                          one_decimal(f.violation->first) + " ms (target budget " +
                                          one_decimal(f.violation->second) + " ms)."
                                    : "Compositor lagged " + one_decimal(f.lag_pct) + "% of frames in a recent stream.";
    out.push_back({CauseSeverity::Warning, "stream_render_lag", "GPU compositor lagged behind canvas frame rate",
                   detail, "Cap game frame rate below GPU saturation or trim heavy animated browser/filter sources."});
  }
}

void add_log_cause(const SupportReportDraft& d, std::vector<LikelyCause>& out) {
  const auto& lines = d.recent_log_errors;
  if (lines.empty()) return;
  std::string detail;
  for (std::size_t k = 0; k < std::min<std::size_t>(3, lines.size()); ++k) {
    if (k > 0) detail += " | ";
    detail += lines[lines.size() - 1 - k];
  }
  if (char_count(detail) > kLogDetailChars)
    detail = std::string(truncate_chars(detail, kLogDetailChars - 1)) + "\u2026";
  out.push_back({CauseSeverity::Warning, "recent_log_errors",
                 std::to_string(lines.size()) + " error line(s) found in recent application logs", detail,
                 "Inspect logs/quorvel.log inside this archive for full timestamps."});
}

void redact(std::string& s, const std::vector<std::string>& known, const std::vector<std::string>& users) {
  s = redact_secrets(s, known, users);
}

void redact(std::optional<std::string>& s, const std::vector<std::string>& known,
            const std::vector<std::string>& users) {
  if (s) redact(*s, known, users);
}

}  // namespace

std::vector<LikelyCause> find_likely_causes(const SupportReportDraft& d) {
  std::vector<LikelyCause> out;
  if (!d.crashes.empty()) {
    out.push_back({CauseSeverity::Critical, "crash_dumps_present",
                   std::to_string(d.crashes.size()) + " crash dump(s) found on disk",
                   "Most recent crash artifact: " + d.crashes.front().filename,
                   "Share this archive with support and test in Safe Mode (Help > Restart in Safe Mode) if crashes "
                   "continue."});
  }
  if (d.safe_mode || d.unclean_exit) {
    out.push_back({CauseSeverity::Warning, "unclean_exit_safe_mode",
                   d.safe_mode ? "Quorvel is running in Safe Mode" : "Previous session exited unexpectedly",
                   d.unclean_exit ? "Startup detected a leftover running marker from an unclean shutdown."
                                  : "Third-party plugins and VST3 filters are held off in Safe Mode.",
                   "Try streaming with Safe Mode first to rule out a third-party plugin or capture filter."});
  }
  const bool no_adapter = trim_unicode_ws(d.gpu.name).empty();
  if (no_adapter || d.gpu.is_software) {
    out.push_back({CauseSeverity::Critical, "gpu_software_fallback", "Hardware GPU compositing is unavailable",
                   no_adapter ? std::string("No hardware graphics adapter reported")
                              : "Adapter '" + d.gpu.name + "' is running in software mode (" + d.gpu.device_type + ")",
                   "Update your graphics driver or switch to your dedicated GPU for smooth frame compositing."});
  }
  if (d.disk_free_mb && *d.disk_free_mb < 512) {
    out.push_back({CauseSeverity::Critical, "disk_space_low",
                   "Critically low free disk space (" + std::to_string(*d.disk_free_mb) + " MB left)",
                   "Recordings and crash dumps can fail when free space falls below 512 MB.",
                   "Free up disk space or move your recording folder to another drive."});
  } else if (d.disk_free_mb && *d.disk_free_mb < 2048) {
    out.push_back({CauseSeverity::Warning, "disk_space_low",
                   "Low free disk space (" + std::to_string(*d.disk_free_mb) + " MB left)",
                   "Less than 2 GB remains on the data/recording drive.",
                   "Clean up older recordings before long streams."});
  }
  add_stream_causes(d, out);
  add_encoder_causes(d, out);
  add_audio_causes(d, out);
  std::string troubled;
  for (const auto& c : d.connectors) {
    if (c.state != "error" && c.state != "reconnecting" && c.state != "sign_in_needed" && c.state != "scopes_missing") {
      continue;
    }
    if (!troubled.empty()) troubled += "; ";
    troubled += std::string(platform_display_name(c.platform)) + " (" + c.state;
    troubled += c.detail ? ": " + *c.detail + ")" : std::string(")");
  }
  if (!troubled.empty()) {
    out.push_back({CauseSeverity::Warning, "connector_auth_issue", "One or more platform connections need attention",
                   troubled, "Reconnect affected platform accounts in Settings > Accounts."});
  }
  add_log_cause(d, out);
  std::stable_sort(out.begin(), out.end(), [](const LikelyCause& a, const LikelyCause& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    return a.code < b.code;
  });
  return out;
}

DiagnosticsReport DiagnosticsReport::finish(SupportReportDraft draft, const std::vector<std::string>& known,
                                            const std::vector<std::string>& users) {
  auto& streams = draft.last_streams;
  std::stable_sort(streams.begin(), streams.end(),
                   [](const auto& a, const auto& b) { return a.started_at > b.started_at; });
  if (streams.size() > kKeptStreams) streams.resize(kKeptStreams);

  DiagnosticsReport r;
  r.generated_at = draft.generated_at;
  r.likely_causes = find_likely_causes(draft);
  r.app = std::move(draft.app);
  r.os = std::move(draft.os);
  r.gpu = std::move(draft.gpu);
  r.encoders = std::move(draft.encoders);
  r.audio = std::move(draft.audio);
  r.last_streams = std::move(draft.last_streams);
  r.crashes = std::move(draft.crashes);
  r.connectors = std::move(draft.connectors);
  r.logs_included = std::move(draft.logs_included);
  r.disk_free_mb = draft.disk_free_mb;
  r.safe_mode = draft.safe_mode;
  r.unclean_exit = draft.unclean_exit;

  for (auto& c : r.likely_causes) {
    redact(c.title, known, users);
    redact(c.detail, known, users);
    redact(c.recommendation, known, users);
  }
  for (auto* s : {&r.os.name, &r.os.version, &r.os.long_version, &r.os.kernel_version, &r.gpu.name, &r.gpu.backend,
                  &r.gpu.device_type, &r.gpu.driver, &r.gpu.driver_info}) {
    redact(*s, known, users);
  }
  redact(r.gpu.active_renderer, known, users);
  for (auto& e : r.encoders) {
    redact(e.id, known, users);
    redact(e.label, known, users);
    redact(e.codec, known, users);
  }
  redact(r.audio.monitoring_device, known, users);
  for (auto& dev : r.audio.devices) {
    redact(dev.kind, known, users);
    redact(dev.name, known, users);
  }
  for (auto& s : r.last_streams) {
    redact(s.id, known, users);
    redact(s.canvas, known, users);
    redact(s.encoder_id, known, users);
    for (auto& issue : s.issues) redact(issue, known, users);
    for (auto& d : s.destinations) {
      redact(d.platform, known, users);
      redact(d.target, known, users);
      redact(d.state, known, users);
      redact(d.last_error, known, users);
    }
    for (auto& ev : s.destination_log) {
      redact(ev.id, known, users);
      redact(ev.name, known, users);
    }
  }
  for (auto& c : r.crashes) {
    redact(c.filename, known, users);
    redact(c.kind, known, users);
    redact(c.summary, known, users);
  }
  for (auto& c : r.connectors) {
    redact(c.state, known, users);
    redact(c.detail, known, users);
  }
  for (auto& name : r.logs_included) redact(name, known, users);
  return r;
}

}  // namespace qv::diagnostics
