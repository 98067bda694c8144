#pragma once
// The health summary of one stream, kept in the stream health history ("the five newest")
// and in the support report: when it ran, where it went, the studio's settings, frame
// counts, load, one snapshot per destination, issues and destinations switched on or off.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/golive/destination_health.hpp"
#include "qv/core/golive/nullable_f64.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

// A destination switched on or off while the stream ran.
struct DestinationEvent {
  std::string id;
  std::string name;
  std::int64_t at = 0;  // ms since the Unix epoch
  bool on = false;
  bool operator==(const DestinationEvent&) const = default;
};
QV_JSON_RECORD(DestinationEvent,
               field("id", &Self::id),
               field("name", &Self::name),
               field("at", &Self::at),
               field("on", &Self::on))

struct StreamHealthRecord {
  std::string id;
  std::int64_t started_at = 0;
  std::optional<std::int64_t> ended_at;  // none while the stream has no end
  std::uint64_t duration_s = 0;
  std::vector<Platform> platforms;
  bool live = false;
  bool unclean_end = false;
  std::uint32_t fps_target = 0;
  std::string canvas;  // "1920x1080"
  std::optional<std::string> encoder_id;
  std::uint32_t sample_rate_hz = 0;
  std::uint64_t dropped_frames = 0;
  std::uint64_t skipped_frames = 0;
  std::uint64_t lagged_frames = 0;
  std::uint64_t rendered_frames = 0;
  NullableF64 avg_fps = 0.0;  // NaN when unknown
  float cpu_pct = 0;
  std::uint64_t memory_mb = 0;
  NullableF64 frame_ms = 0.0;
  std::vector<DestinationHealthSnapshot> destinations;
  std::vector<std::string> issues;  // issue codes such as "unclean_end"
  std::vector<DestinationEvent> destination_log;
  bool operator==(const StreamHealthRecord&) const = default;
};
QV_JSON_RECORD(StreamHealthRecord,
               field("id", &Self::id),
               field("started_at", &Self::started_at),
               field("ended_at", &Self::ended_at),
               field("duration_s", &Self::duration_s),
               field("platforms", &Self::platforms),
               field("live", &Self::live),
               field("unclean_end", &Self::unclean_end),
               field("fps_target", &Self::fps_target),
               field("canvas", &Self::canvas),
               field("encoder_id", &Self::encoder_id),
               field("sample_rate_hz", &Self::sample_rate_hz),
               field("dropped_frames", &Self::dropped_frames),
               field("skipped_frames", &Self::skipped_frames),
               field("lagged_frames", &Self::lagged_frames),
               field("rendered_frames", &Self::rendered_frames),
               field("avg_fps", &Self::avg_fps),
               field("cpu_pct", &Self::cpu_pct),
               field("memory_mb", &Self::memory_mb),
               field("frame_ms", &Self::frame_ms),
               field("destinations", &Self::destinations),
               field("issues", &Self::issues),
               field("destination_log", &Self::destination_log, defaulted))

inline constexpr std::string_view kUncleanEndIssue = "unclean_end";

// A record still live when the program starts again ended with the program: it becomes
// an unclean end, with the issue noted once; its end time stays as it was.
void mark_unclean_end(StreamHealthRecord& r);

}  // namespace qv::golive
