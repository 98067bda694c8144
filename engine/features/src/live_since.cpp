#include "qv/engine/features/live_since.hpp"

#include <algorithm>

namespace qv::engine {

std::optional<std::int64_t> live_since(std::optional<std::int64_t> started_at,
                                       const std::map<Platform, std::uint8_t>& live) {
  if (!started_at) return std::nullopt;
  const bool any = std::any_of(live.begin(), live.end(), [](const auto& p) { return p.second == kPlatformLive; });
  if (!any) return std::nullopt;
  return started_at;
}

}  // namespace qv::engine
