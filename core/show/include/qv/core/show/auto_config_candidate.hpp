#pragma once
// One encoder the automatic configuration tested (the `candidates` of the
// auto-configuration view). Written as a value tree; timings that are not finite
// come out as null. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

enum class EncoderFamily : std::uint8_t { VideoToolbox, Nvenc, Qsv, Amf, MediaFoundation, X264 };
QV_JSON_ENUM(EncoderFamily, "video_toolbox", "nvenc", "qsv", "amf", "media_foundation", "x264")

struct AutoConfigCandidate {
  std::string studio_encoder_id;
  std::string encoder_backend;
  std::string label;
  EncoderFamily family = EncoderFamily::X264;
  bool hardware = false;
  std::optional<std::string> preset;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t bitrate_kbps = 0;
  std::uint32_t frames_tested = 0;
  std::uint64_t elapsed_ms = 0;
  std::uint64_t skipped_frames = 0;
  std::uint64_t lagged_frames = 0;
  double budget_ms = 0;
  double encode_ms_avg = 0;
  double encode_ms_p95 = 0;
  double encode_ms_max = 0;
  double fps_achieved = 0;
  double headroom_pct = 0;
  // None when the load was not measured.
  std::optional<double> cpu_pct;
  std::optional<double> gpu_pct;
  bool passed = false;
  std::string reason;
};
QV_JSON_RECORD(AutoConfigCandidate,
    field("studio_encoder_id", &Self::studio_encoder_id),
    field("encoder_backend", &Self::encoder_backend),
    field("label", &Self::label),
    field("family", &Self::family),
    field("hardware", &Self::hardware),
    field("preset", &Self::preset),
    field("width", &Self::width),
    field("height", &Self::height),
    field("fps", &Self::fps),
    field("bitrate_kbps", &Self::bitrate_kbps),
    field("frames_tested", &Self::frames_tested),
    field("elapsed_ms", &Self::elapsed_ms),
    field("skipped_frames", &Self::skipped_frames),
    field("lagged_frames", &Self::lagged_frames),
    field("budget_ms", &Self::budget_ms),
    field("encode_ms_avg", &Self::encode_ms_avg),
    field("encode_ms_p95", &Self::encode_ms_p95),
    field("encode_ms_max", &Self::encode_ms_max),
    field("fps_achieved", &Self::fps_achieved),
    field("headroom_pct", &Self::headroom_pct),
    field("cpu_pct", &Self::cpu_pct),
    field("gpu_pct", &Self::gpu_pct),
    field("passed", &Self::passed),
    field("reason", &Self::reason))

// Puts `candidates` into the auto-configuration view being built, in list order.
void json_map_put_candidates(json::Object& o, const std::vector<AutoConfigCandidate>& candidates);

}  // namespace qv::show
