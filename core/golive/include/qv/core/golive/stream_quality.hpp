#pragma once
// Qualities as the go-live answers show them (written only): what a destination gets once
// the plan has fitted it, one picture's stream summed up, and the stream coming into a hub.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct ResolvedQuality {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  VideoCodec codec = VideoCodec::H264;
  std::uint32_t audio_kbps = 0;
  bool auto_fitted = false;      // fitted to the platform's limits automatically
  bool separate_encode = false;  // needs an encode of its own
  std::string group_id;          // the encode group that feeds it
  std::vector<std::string> shared_with;  // other destinations fed by the same group
  bool operator==(const ResolvedQuality&) const = default;
};
QV_JSON_RECORD(ResolvedQuality,
               field("width", &Self::width),
               field("height", &Self::height),
               field("fps", &Self::fps),
               field("kbps", &Self::kbps),
               field("codec", &Self::codec),
               field("audio_kbps", &Self::audio_kbps),
               field("auto_fitted", &Self::auto_fitted),
               field("separate_encode", &Self::separate_encode),
               field("group_id", &Self::group_id),
               field("shared_with", &Self::shared_with))

struct QualityCanvasSummary {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  VideoCodec codec = VideoCodec::H264;
  std::uint32_t audio_kbps = 0;
  bool operator==(const QualityCanvasSummary&) const = default;
};
QV_JSON_RECORD(QualityCanvasSummary,
               field("width", &Self::width),
               field("height", &Self::height),
               field("fps", &Self::fps),
               field("kbps", &Self::kbps),
               field("codec", &Self::codec),
               field("audio_kbps", &Self::audio_kbps))

// The stream coming into a hub; what is not known yet is null.
struct StreamParams {
  std::uint32_t kbps = 0;
  std::optional<std::uint32_t> keyframe_interval_ms;
  std::optional<VideoCodec> video_codec;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  std::optional<float> fps;
  bool operator==(const StreamParams&) const = default;
};
QV_JSON_RECORD(StreamParams,
               field("kbps", &Self::kbps),
               field("keyframe_interval_ms", &Self::keyframe_interval_ms),
               field("video_codec", &Self::video_codec),
               field("width", &Self::width),
               field("height", &Self::height),
               field("fps", &Self::fps))

// Inserters into an answer object being built; each replaces what the member held.
void json_map_put_resolved_quality(json::Object& o, std::string_view name, const ResolvedQuality& q);
void write_resolved_quality(json::Object& o, std::string_view name, const ResolvedQuality& q);
// `main`, or `vertical` (null when there is no vertical picture).
void write_quality_canvas_summary(json::Object& o, std::string_view name,
                                  const std::optional<QualityCanvasSummary>& s);
[[nodiscard]] json::Value write_stream_params(const StreamParams& p);
// `stats` or `vertical_stats`.
void json_map_put_output_stats(json::Object& o, std::string_view name, const StreamParams& p);
void write_stream_params_member(json::Object& o, std::string_view name, const StreamParams& p);

}  // namespace qv::golive
