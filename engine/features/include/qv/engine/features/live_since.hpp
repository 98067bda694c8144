#pragma once
// When the stream went live, as the uptime reply and the overlay snapshot see it. The
// caller reads both members under the read side of the configuration lock. Pure.
#include <cstdint>
#include <map>
#include <optional>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

// Live state byte of a platform: 1 while it is live.
inline constexpr std::uint8_t kPlatformLive = 1;

// The start time while it is recorded and at least one platform is live; a start time
// left over after every platform went offline gives none.
[[nodiscard]] std::optional<std::int64_t> live_since(std::optional<std::int64_t> started_at,
                                                     const std::map<Platform, std::uint8_t>& live);

}  // namespace qv::engine
