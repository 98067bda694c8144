#pragma once
// The automatic configuration as the local API and the `auto_config` frames show it: the
// encoder benchmark with its candidates, its pick, and the apply that may follow with its
// confirm window, first-minute watch and rollback. Written only, as value trees.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/output_snapshot.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/core/show/auto_config_candidate.hpp"
#include "qv/core/golive/upload_check.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

// The tested encoder settings are the show records' candidates.
using EncoderFamily = show::EncoderFamily;
using AutoConfigCandidate = show::AutoConfigCandidate;

// What bounded the pick; the same names as the go-live fit.
using LimitedBy = golive::FitLimit;

// The benchmark's pick.
struct AutoConfigRecommendation {
  std::string encoder;
  std::optional<std::string> video_encoder;
  std::string studio_encoder_id;
  json::Object encoder_settings;
  std::string label;
  std::optional<std::string> preset;
  std::optional<Scale> scale;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t video_kbps = 0;
  double headroom_pct = 0;  // not finite: written as null
  LimitedBy limited_by = LimitedBy::Balanced;
  std::string why;
  bool operator==(const AutoConfigRecommendation&) const = default;
};
QV_JSON_RECORD(AutoConfigRecommendation,
               field("encoder", &Self::encoder),
               field("video_encoder", &Self::video_encoder),
               field("studio_encoder_id", &Self::studio_encoder_id),
               field("encoder_settings", &Self::encoder_settings),
               field("label", &Self::label),
               field("preset", &Self::preset),
               field("scale", &Self::scale),
               field("width", &Self::width),
               field("height", &Self::height),
               field("fps", &Self::fps),
               field("video_kbps", &Self::video_kbps),
               field("headroom_pct", &Self::headroom_pct),
               field("limited_by", &Self::limited_by),
               field("why", &Self::why))

// Output settings that were applied, or put back by a rollback.
struct AutoConfigAppliedSummary {
  std::string encoder;
  std::optional<std::string> video_encoder;
  json::Object encoder_settings;
  std::optional<Scale> scale;
  std::uint32_t fps = 0;
  std::uint32_t video_kbps = 0;
  std::string label;
  bool operator==(const AutoConfigAppliedSummary&) const = default;
};
QV_JSON_RECORD(AutoConfigAppliedSummary,
               field("encoder", &Self::encoder),
               field("video_encoder", &Self::video_encoder),
               field("encoder_settings", &Self::encoder_settings),
               field("scale", &Self::scale),
               field("fps", &Self::fps),
               field("video_kbps", &Self::video_kbps),
               field("label", &Self::label))

// Other names the status members go by.
using BenchCandidate = AutoConfigCandidate;
using BenchPick = AutoConfigRecommendation;
using AppliedEncoderSettings = AutoConfigAppliedSummary;

enum class AutoConfigState : std::uint8_t { Idle, Running, Failed, Done, Applied, RolledBack };
QV_JSON_ENUM(AutoConfigState, "idle", "running", "failed", "done", "applied", "rolled_back")

enum class AutoConfigPhase : std::uint8_t { Upload, Discovering, Encoding, Picking };
QV_JSON_ENUM(AutoConfigPhase, "upload", "discovering", "encoding", "picking")

enum class RollbackTrigger : std::uint8_t { UserUndo, Timeout, DroppedFrames };
QV_JSON_ENUM(RollbackTrigger, "user_undo", "timeout", "dropped_frames")

struct AutoConfigView {
  AutoConfigState state = AutoConfigState::Idle;
  std::optional<std::string> job_id;
  AutoConfigMode mode = AutoConfigMode::Stream;
  std::optional<AutoConfigPhase> phase;  // only while running
  std::uint8_t progress_pct = 0;
  std::optional<std::string> current_label;
  std::uint64_t elapsed_ms = 0;
  std::uint64_t estimated_total_ms = 0;
  std::vector<AutoConfigCandidate> candidates;  // put by the candidates' own writer
  std::optional<golive::AutoConfigUploadCheck> upload_check;
  std::optional<std::string> upload_error;
  std::optional<AutoConfigRecommendation> picked;
  std::optional<std::uint64_t> duration_ms;
  std::optional<std::string> error;
  std::optional<AutoConfigAppliedSummary> applied;
  bool confirmed = false;
  std::uint32_t confirm_remaining_s = 0;
  std::uint32_t watch_remaining_s = 0;
  std::uint64_t first_minute_drops = 0;
  std::uint64_t first_minute_lags = 0;
  bool rollback_offered = false;
  std::optional<RollbackTrigger> rollback_trigger;
  std::optional<std::string> rollback_reason;
  std::optional<AutoConfigAppliedSummary> restored;
};
QV_JSON_RECORD(AutoConfigView,
               field("state", &Self::state),
               field("job_id", &Self::job_id),
               field("mode", &Self::mode),
               field("phase", &Self::phase),
               field("progress_pct", &Self::progress_pct),
               field("current_label", &Self::current_label),
               field("elapsed_ms", &Self::elapsed_ms),
               field("estimated_total_ms", &Self::estimated_total_ms),
               field("upload_check", &Self::upload_check),
               field("upload_error", &Self::upload_error),
               field("picked", &Self::picked),
               field("duration_ms", &Self::duration_ms),
               field("error", &Self::error),
               field("applied", &Self::applied),
               field("confirmed", &Self::confirmed),
               field("confirm_remaining_s", &Self::confirm_remaining_s),
               field("watch_remaining_s", &Self::watch_remaining_s),
               field("first_minute_drops", &Self::first_minute_drops),
               field("first_minute_lags", &Self::first_minute_lags),
               field("rollback_offered", &Self::rollback_offered),
               field("rollback_trigger", &Self::rollback_trigger),
               field("rollback_reason", &Self::rollback_reason),
               field("restored", &Self::restored))

// The answer body and the `auto_config` frame's data: all 24 members, none left out.
[[nodiscard]] json::Value serialize_auto_config(const AutoConfigView& v);

// Member writers of the status object; each puts null for none. `candidates` is put by
// show::json_map_put_candidates.
void json_map_put_picked(json::Object& o, const std::optional<AutoConfigRecommendation>& pick);
// `applied` and `restored` share this writer.
void json_map_put_applied(json::Object& o, std::string_view name, const std::optional<AutoConfigAppliedSummary>& s);

}  // namespace qv::diagnostics
