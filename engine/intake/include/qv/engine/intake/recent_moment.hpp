#pragma once
// A moment of the stream worth finding again, as the intake keeps and hands it on.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/events/platform.hpp"
#include "qv/core/studio/stream_marker.hpp"

namespace qv::engine {

struct RecentMoment {
  std::string id;  // ULID
  std::string label;
  std::optional<std::string> clip;
  std::int64_t at_ms = 0;  // Unix ms
  Platform platform = Platform::Twitch;
  studio::MarkerKind kind = studio::MarkerKind::Manual;
  friend bool operator==(const RecentMoment&, const RecentMoment&) = default;
};

}  // namespace qv::engine
