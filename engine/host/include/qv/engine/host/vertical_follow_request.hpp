#pragma once
// What the vertical canvas should follow: a scene item, or nothing to stop. A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

namespace qv::engine {

struct VerticalFollowRequest {
  std::optional<std::string> scene;
  std::optional<std::int64_t> item;
  std::optional<std::string> what;  // "face" or "action"

  friend bool operator==(const VerticalFollowRequest&, const VerticalFollowRequest&) = default;
};

}  // namespace qv::engine
