#pragma once
// Stored records sent to the web application as value trees: presets, planned streams,
// chat quotes and clip jobs. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/golive/platform_broadcast.hpp"
#include "qv/core/settings/preset.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/core/studio/studio_status.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

[[nodiscard]] json::Value serialize_preset_summary(const settings::Preset& p);

// A planned stream with its reminder and the broadcasts made for it.
struct ScheduledStream {
  std::string id;
  settings::StreamInfo info;
  std::vector<Platform> platforms;
  std::int64_t start_ms = 0;
  std::uint32_t remind_minutes = 0;
  bool reminded = false;
  std::vector<golive::PlatformBroadcast> broadcasts;
  bool operator==(const ScheduledStream&) const = default;

  [[nodiscard]] json::Value serialize() const;
};

struct Quote {
  std::int64_t id = 0;  // the quote's number
  std::string text;
  std::string added_by;
  std::int64_t at = 0;
  bool operator==(const Quote&) const = default;
};
QV_JSON_RECORD(Quote,
               field("id", &Self::id),
               field("text", &Self::text),
               field("added_by", &Self::added_by),
               field("at", &Self::at))

[[nodiscard]] json::Value serialize_quote(const Quote& q);

enum class ClipJobKind : std::uint8_t { Trim, Compile, Captions, Burn, Upload };
QV_JSON_ENUM(ClipJobKind, "trim", "compile", "captions", "burn", "upload")

enum class ClipJobState : std::uint8_t { Queued, Running, Done, Failed, Cancelled };
QV_JSON_ENUM(ClipJobState, "queued", "running", "done", "failed", "cancelled")

using JobError = studio::JobError;

struct ClipJob {
  std::string id;
  ClipJobKind kind = ClipJobKind::Trim;
  std::string label;
  ClipJobState state = ClipJobState::Queued;
  float progress = 0;  // not finite: written as null
  std::optional<std::string> output;
  std::optional<std::string> link;
  std::optional<JobError> error;  // put by the job error's own writer
  std::int64_t started = 0;
  std::optional<std::int64_t> finished;
};
QV_JSON_RECORD(ClipJob,
               field("id", &Self::id),
               field("kind", &Self::kind),
               field("label", &Self::label),
               field("state", &Self::state),
               field("progress", &Self::progress),
               field("output", &Self::output, defaulted, omit_if_none),
               field("link", &Self::link, defaulted, omit_if_none),
               field("started", &Self::started),
               field("finished", &Self::finished, defaulted, omit_if_none))

[[nodiscard]] json::Value serialize_clip_job(const ClipJob& j);

}  // namespace qv::diagnostics
