#pragma once
// One run of the show runner from its start to its end, as the show routes answer it.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/show/check_step.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

enum class ShowPhase : std::uint8_t { Starting, Countdown, Live, Ended };
QV_JSON_ENUM(ShowPhase, "starting", "countdown", "live", "ended")

struct ShowRun {
  std::string id;
  ShowPhase phase = ShowPhase::Starting;
  // Unix ms.
  std::int64_t started_at = 0;
  // None while no countdown runs.
  std::optional<std::int64_t> countdown_ends_at;
  std::optional<std::int64_t> ended_at;
  std::optional<std::string> live_scene;
  std::vector<CheckStep> steps;
  friend bool operator==(const ShowRun&, const ShowRun&) = default;
};
QV_JSON_RECORD(ShowRun,
    field("id", &Self::id),
    field("phase", &Self::phase),
    field("started_at", &Self::started_at),
    field("countdown_ends_at", &Self::countdown_ends_at),
    field("ended_at", &Self::ended_at),
    field("live_scene", &Self::live_scene),
    field("steps", &Self::steps))

[[nodiscard]] json::Value serialize_show_run(const ShowRun& run);

}  // namespace qv::show
