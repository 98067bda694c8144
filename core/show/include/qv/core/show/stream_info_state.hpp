#pragma once
// The stream information in force and how its last apply went on each platform
// (GET /stream-info). Written as a value tree only. Plain value; any thread.
#include <cstdint>
#include <vector>

#include "qv/core/settings/apply_history.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

struct StreamInfoState {
  settings::StreamInfo info;
  // When it was last applied, Unix ms.
  std::int64_t at = 0;
  std::vector<settings::PlatformResult> results;
  friend bool operator==(const StreamInfoState&, const StreamInfoState&) = default;
};
QV_JSON_RECORD(StreamInfoState, field("info", &Self::info), field("at", &Self::at), field("results", &Self::results))

[[nodiscard]] json::Value serialize_stream_info_state(const StreamInfoState& state);
// Puts `results` into an apply answer being built; a value already under the name is replaced.
void json_map_put_results(json::Object& o, const std::vector<settings::PlatformResult>& results);

}  // namespace qv::show
