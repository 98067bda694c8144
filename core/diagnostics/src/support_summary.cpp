#include "qv/core/diagnostics/support_summary.hpp"

#include <cstdio>

#include "qv/core/diagnostics/redaction.hpp"
#include "qv/core/events/platform.hpp"

namespace qv::diagnostics {
namespace {

std::string one_decimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string yes_no(bool b) { return b ? "true" : "false"; }

std::string_view severity_word(CauseSeverity s) {
  switch (s) {
    case CauseSeverity::Critical:
      return "CRITICAL";
    case CauseSeverity::Warning:
      return "WARNING";
    case CauseSeverity::Info:
      return "INFO";
  }
  return "INFO";
}

class Lines {
 public:
  void line(std::string_view s) {
    text_.append(s);
    text_.push_back('\n');
  }
  void header(std::string_view title) {
    line("");
    line("=== " + std::string(title) + " ===");
  }
  [[nodiscard]] std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void write_causes(const SupportReport& r, Lines& out) {
  out.header("LIKELY CAUSES");
  if (r.likely_causes.empty()) {
    out.line("No obvious issues detected across recent streams, encoders, audio, and logs.");
    return;
  }
  std::size_t n = 0;
  for (const auto& c : r.likely_causes) {
    out.line(std::to_string(++n) + ". [" + std::string(severity_word(c.severity)) + "] " + c.title + " (" + c.code +
             ")");
    out.line("   Detail: " + c.detail);
    out.line("   Action: " + c.recommendation);
  }
}

void write_versions(const SupportReport& r, Lines& out) {
  out.header("APP & OS VERSIONS");
  out.line("App: Quorvel " + r.app.version + " (" + r.app.os + "-" + r.app.arch + ", " + r.app.build_mode + ")");
  out.line("OS: " + r.os.name + " " + r.os.version + " (" + r.os.long_version + ") | Kernel: " + r.os.kernel_version);
  out.line("Safe mode: " + yes_no(r.safe_mode) + " | Unclean previous exit: " + yes_no(r.unclean_exit) +
           " | Free disk: " + (r.disk_free_mb ? std::to_string(*r.disk_free_mb) + " MB" : std::string("unknown")));
}

void write_gpu(const SupportReport& r, Lines& out) {
  out.header("GPU & ENCODERS");
  const auto& g = r.gpu;
  out.line("GPU: " + (g.name.empty() ? std::string("unavailable") : g.name) + " | Backend: " + g.backend +
           " | Type: " + g.device_type + " | Software: " + yes_no(g.is_software));
  if (!g.driver.empty() || !g.driver_info.empty()) out.line("GPU Driver: " + g.driver + " " + g.driver_info);
  if (g.active_renderer) out.line("Studio Renderer: " + *g.active_renderer);
  if (r.encoders.empty()) {
    out.line("Encoders: none detected");
    return;
  }
  for (const auto& e : r.encoders) {
    out.line("- " + e.label + " (" + e.id + ", " + e.codec + ", " + (e.hardware ? "hardware" : "software") + ")" +
             (e.selected ? " [SELECTED]" : ""));
  }
}

void write_audio(const SupportReport& r, Lines& out) {
  out.header("AUDIO DEVICES & SAMPLE RATES");
  const auto& a = r.audio;
  out.line("Studio sample rate: " + std::to_string(a.studio_sample_rate_hz) +
           " Hz | Monitoring: " + a.monitoring_device.value_or("default"));
  if (!a.enumeration_supported) {
    out.line("Audio devices: enumeration not supported on this OS");
    return;
  }
  if (a.devices.empty()) {
    out.line("Audio devices: none reported");
    return;
  }
  for (const auto& d : a.devices) {
    std::string s = "- [" + d.kind + "] " + d.name + (d.is_default ? " [default]" : "") + ": " +
                    (d.sample_rate_hz ? std::to_string(*d.sample_rate_hz) : std::string("unknown")) + " Hz";
    if (d.channels) s += ", " + std::to_string(*d.channels) + " ch";
    if (!d.supported_sample_rates_hz.empty()) {
      s += " [supported: ";
      for (std::size_t k = 0; k < d.supported_sample_rates_hz.size(); ++k) {
        s += (k > 0 ? ", " : "") + std::to_string(d.supported_sample_rates_hz[k]);
      }
      s += " Hz]";
    }
    out.line(s);
  }
}

void write_streams(const SupportReport& r, Lines& out) {
  out.header("LAST 5 STREAMS HEALTH");
  if (r.last_streams.empty()) {
    out.line("No stream health records recorded yet.");
    return;
  }
  std::size_t n = 0;
  for (const auto& s : r.last_streams) {
    std::string platforms;
    for (const auto p : s.platforms) {
      platforms += (platforms.empty() ? "" : ", ") + std::string(platform_display_name(p));
    }
    out.line(std::to_string(++n) + ". Stream " + s.id + " (started " + std::to_string(s.started_at) + ", duration " +
             std::to_string(s.duration_s) + "s, live=" + yes_no(s.live) + ", unclean_end=" + yes_no(s.unclean_end) +
             ") [" + platforms + "]");
    out.line("   Video: " + s.canvas + "@" + std::to_string(s.fps_target) +
             "fps encoder=" + s.encoder_id.value_or("unknown") + " frame_ms=" + one_decimal(s.frame_ms) +
             " avg_fps=" + one_decimal(s.avg_fps) + " | dropped=" + std::to_string(s.dropped_frames) +
             " skipped=" + std::to_string(s.skipped_frames) + " lagged=" + std::to_string(s.lagged_frames) + "/" +
             std::to_string(s.rendered_frames) + " | CPU " + one_decimal(s.cpu_pct) + "% RAM " +
             std::to_string(s.memory_mb) + "MB");
    for (const auto& d : s.destinations) {
      out.line("   Dest " + d.platform + " (" + d.target + "): state=" + d.state + " " + std::to_string(d.kbps) +
               " kbps dropped=" + std::to_string(d.dropped_frames) + "/" + std::to_string(d.total_frames) +
               " reconnects=" + std::to_string(d.reconnects) + (d.last_error ? " error=" + *d.last_error : ""));
    }
  }
}

void write_files(const SupportReport& r, Lines& out) {
  out.header("CRASH DUMPS");
  if (r.crashes.empty()) out.line("No crash dumps present.");
  for (const auto& c : r.crashes) {
    out.line("- " + c.filename + " (" + std::to_string(c.size_bytes) + " bytes, kind=" + c.kind +
             ", included=" + yes_no(c.included_in_zip) + ")");
  }
  out.header("LOG FILES INCLUDED");
  if (r.logs_included.empty()) out.line("None");
  for (const auto& name : r.logs_included) out.line("- " + name);
}

}  // namespace

std::string render_support_summary(const SupportReport& report, const std::vector<std::string>& known_secrets,
                                   const std::vector<std::string>& user_names) {
  Lines out;
  out.line("QUORVEL SUPPORT REPORT");
  out.line("Generated (unix ms): " + std::to_string(report.generated_at));
  write_causes(report, out);
  write_versions(report, out);
  write_gpu(report, out);
  write_audio(report, out);
  write_streams(report, out);
  write_files(report, out);
  return redact_secrets(out.take(), known_secrets, user_names);
}

}  // namespace qv::diagnostics
