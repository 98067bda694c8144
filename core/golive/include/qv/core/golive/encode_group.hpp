#pragma once
// One running encode of the stream that one or more destinations share, and the limits
// within which a destination may take a quality of its own. Written into answers only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct EncodeGroupView {
  Canvas canvas = Canvas::Main;
  VideoCodec codec = VideoCodec::H264;
  std::optional<std::uint64_t> dropped_frames;  // none while not encoding
  std::optional<double> encode_ms;              // per frame; none while not measured
  std::uint32_t fps = 0;
  std::uint32_t height = 0;
  std::string id;
  std::uint32_t kbps = 0;
  std::optional<float> live_fps;
  std::optional<std::uint32_t> live_kbps;
  std::vector<std::string> members;  // ids of the destinations taking this stream
  std::uint32_t width = 0;
  bool operator==(const EncodeGroupView&) const = default;
};
QV_JSON_RECORD(EncodeGroupView,
               field("canvas", &Self::canvas),
               field("codec", &Self::codec),
               field("dropped_frames", &Self::dropped_frames),
               field("encode_ms", &Self::encode_ms),
               field("fps", &Self::fps),
               field("height", &Self::height),
               field("id", &Self::id),
               field("kbps", &Self::kbps),
               field("live_fps", &Self::live_fps),
               field("live_kbps", &Self::live_kbps),
               field("members", &Self::members),
               field("width", &Self::width))

struct CustomQualityLimits {
  std::vector<VideoCodec> codecs;
  std::vector<std::uint32_t> fps_choices;  // empty: any rate
  std::uint32_t max_height = 0;
  std::uint32_t max_kbps = 0;
  std::uint32_t max_width = 0;
  std::uint32_t min_kbps = 0;
  std::uint32_t recommended_fps = 0;
  std::uint32_t recommended_height = 0;
  std::uint32_t recommended_kbps = 0;
  std::uint32_t recommended_width = 0;
  bool operator==(const CustomQualityLimits&) const = default;
};
QV_JSON_RECORD(CustomQualityLimits,
               field("codecs", &Self::codecs),
               field("fps_choices", &Self::fps_choices),
               field("max_height", &Self::max_height),
               field("max_kbps", &Self::max_kbps),
               field("max_width", &Self::max_width),
               field("min_kbps", &Self::min_kbps),
               field("recommended_fps", &Self::recommended_fps),
               field("recommended_height", &Self::recommended_height),
               field("recommended_kbps", &Self::recommended_kbps),
               field("recommended_width", &Self::recommended_width))

// Inserts `encode_groups`, one object per group in list order.
void json_map_put_encode_groups(json::Object& o, const std::vector<EncodeGroupView>& groups);
// Inserts `custom_limits`: null when the destination may not have a quality of its own.
void json_map_put_custom_limits(json::Object& o, const std::optional<CustomQualityLimits>& limits);

}  // namespace qv::golive
