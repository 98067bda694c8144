#pragma once
// One encode group as the engine's go-live plan asks the Studio to start it, and the
// encode part of a running group. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::engine {

// A further encoding of the same picture beside a stream's main one.
struct ExtraQuality {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t kbps = 0;

  friend bool operator==(const ExtraQuality&, const ExtraQuality&) = default;
};

struct EncodeGroupSpec {
  std::string id;  // also the name of its hub; "main" carries the main picture
  std::vector<ExtraQuality> extra_qualities;
  std::optional<std::uint32_t> base_kbps;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  std::uint32_t keyframe_s = 0;
  std::uint32_t audio_kbps = 0;
  std::uint8_t codec = 0;  // 0 H.264, 1 HEVC, 2 and 3 keep the Studio's encoder
  bool vertical = false;
  bool extra_flag_1 = false;
  bool cbr = false;
  bool no_bframes = false;
  bool vod_track = false;
  bool extra_flag_2 = false;
  bool extra_flag_3 = false;

  friend bool operator==(const EncodeGroupSpec&, const EncodeGroupSpec&) = default;
};

struct EncodeGroupSettings {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  std::uint32_t keyframe_s = 0;
  std::uint32_t audio_kbps = 0;
  std::uint8_t codec = 0;
  bool vertical = false;
  bool extra_flag_1 = false;
  bool cbr = false;
  bool no_bframes = false;

  friend bool operator==(const EncodeGroupSettings&, const EncodeGroupSettings&) = default;
};

}  // namespace qv::engine
