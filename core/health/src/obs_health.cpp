#include "qv/core/health/obs_health.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace qv::health {
namespace {

// Growth since the previous reading; a counter that went backwards was reset, so all
// of its current value is growth. Without a previous reading: the current value.
std::uint64_t growth(const std::optional<ObsStatsSample>& p, std::uint64_t ObsStatsSample::*m,
                     const ObsStatsSample& c) {
  const std::uint64_t now = c.*m;
  if (!p) return now;
  const std::uint64_t before = (*p).*m;
  return now >= before ? now - before : now;
}

double pct(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  return std::min(static_cast<double>(part) / static_cast<double>(whole) * 100.0, 100.0);
}

double one_decimal(double v) { return std::round(v * 10.0) / 10.0; }

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

const char* level_of(double p) { return p >= 5 ? "error" : "warn"; }

}  // namespace

ObsHealth obs_health_checks(const std::optional<ObsStatsSample>& p, const ObsStatsSample& c) {
  const double render = pct(growth(p, &ObsStatsSample::render_missed, c), growth(p, &ObsStatsSample::render_total, c));
  const double encoder =
      pct(growth(p, &ObsStatsSample::encoder_skipped, c), growth(p, &ObsStatsSample::encoder_total, c));
  const std::uint64_t sent = growth(p, &ObsStatsSample::stream_total, c);
  const double dropped = pct(growth(p, &ObsStatsSample::stream_dropped, c), sent);
  const bool later = p && c.at_ms > p->at_ms;
  const double seconds = later ? static_cast<double>(c.at_ms - p->at_ms) / 1000.0 : 0;

  double bitrate = 0;
  if (later && p->streaming && c.streaming && c.stream_bytes >= p->stream_bytes) {
    bitrate = std::round(static_cast<double>(c.stream_bytes - p->stream_bytes) * 8.0 / seconds / 1000.0);
  }

  ObsHealth out;
  auto warn = [&](const char* id, const char* level, std::string message, const char* hint) {
    out.warnings.push_back({id, level, std::move(message), hint});
  };
  if (c.reconnecting) {
    warn("reconnecting", "error", "OBS lost the connection to the platform and is reconnecting.",
         "Check your internet. If it keeps happening, lower the bitrate in OBS Settings, Output.");
  }
  if (c.streaming && dropped >= 1) {
    warn("dropped", level_of(dropped), fixed(dropped, 1) + "% of frames dropped on the way to the platform.",
         "Your upload can't keep up: lower the bitrate in OBS Settings, Output, or use a wired connection.");
  }
  if (c.streaming && later && p->streaming && c.fps > 0 && encoder >= 1 &&
      static_cast<double>(sent) < 0.9 * c.fps * seconds) {
    warn("encoder", level_of(encoder), fixed(encoder, 1) + "% of frames skipped by the encoder.",
         "The encoder is overloaded: pick a faster preset or the hardware encoder (NVENC, AMF, QuickSync, Apple VT).");
  }
  if (render >= 1) {
    warn("render", level_of(render), fixed(render, 1) + "% of frames missed while rendering.",
         "The GPU is busy: cap the game's frame rate, or lower OBS's canvas or FPS.");
  }
  if (c.cpu >= 90) {
    warn("cpu", "warn", "OBS is using " + fixed(c.cpu, 0) + "% CPU.",
         "Close other apps, or switch OBS to a hardware encoder.");
  }
  if (c.disk_free_mb > 0 && c.disk_free_mb < 5120) {
    warn("disk", c.disk_free_mb < 1024 ? "error" : "warn",
         "Only " + fixed(c.disk_free_mb / 1024.0, 1) + " GB free where recordings go.",
         "Free up space before recordings or replay saves fail.");
  }

  out.at = c.at_ms;
  out.streaming = c.streaming;
  out.cpu = one_decimal(c.cpu);
  out.memory_mb = std::round(c.memory_mb);
  out.disk_gb = one_decimal(c.disk_free_mb / 1024.0);
  out.fps = one_decimal(c.fps);
  out.render_skipped_pct = one_decimal(render);
  out.encoder_skipped_pct = one_decimal(encoder);
  out.dropped_pct = one_decimal(dropped);
  out.bitrate_kbps = bitrate;
  return out;
}

}  // namespace qv::health
