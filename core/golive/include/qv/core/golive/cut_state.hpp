#pragma once
// The vertical cut output as the go-live view shows it: its settings, FFmpeg's readiness,
// where the vertical picture comes from and, once an output exists, its state.
#include <optional>
#include <string>
#include <variant>

#include "qv/core/golive/cut_config.hpp"
#include "qv/core/golive/ffmpeg_status.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct CutWaiting {
  bool operator==(const CutWaiting&) const = default;
};
QV_JSON_RECORD_NAMED(CutWaiting, "CutOutputState::Waiting")
struct CutStarting {
  bool operator==(const CutStarting&) const = default;
};
QV_JSON_RECORD_NAMED(CutStarting, "CutOutputState::Starting")
struct CutRunning {
  std::string encoder;  // the encoder in use
  std::string on;
  bool operator==(const CutRunning&) const = default;
};
QV_JSON_RECORD_NAMED(CutRunning, "CutOutputState::Running", field("encoder", &Self::encoder), field("on", &Self::on))
struct CutFailed {
  std::string reason;
  bool operator==(const CutFailed&) const = default;
};
QV_JSON_RECORD_NAMED(CutFailed, "CutOutputState::Failed", field("reason", &Self::reason))

using CutOutputState = std::variant<CutWaiting, CutStarting, CutRunning, CutFailed>;
QV_JSON_TAGGED(CutOutputState, "CutOutputState", "state", "waiting", "starting", "running", "failed")

struct CutState {
  CutConfig config;
  FfmpegStatus ffmpeg = FfmpegMissing{};
  VerticalSource source = VerticalSource::Canvas;
  std::optional<CutOutputState> state;  // none while no cut output exists
  bool operator==(const CutState&) const = default;
};
QV_JSON_RECORD(CutState,
               field("config", &Self::config),
               field("ffmpeg", &Self::ffmpeg),
               field("source", &Self::source),
               field("state", &Self::state))

// Inserts the cut state under `cut` of the go-live view.
void json_map_put_cut(json::Object& o, const CutState& c);

}  // namespace qv::golive
