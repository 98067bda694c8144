#pragma once
// When the current stream started, while at least one platform is live. Takes the
// pipeline state's read lock for the read only. Any thread.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "qv/engine/engine.hpp"

namespace qv::engine::commands_detail {

[[nodiscard]] inline std::optional<std::int64_t> live_since(const Engine& engine) {
  auto state = engine.read_pipeline_state();
  const bool any_live = std::ranges::any_of(state->live, [](const auto& entry) { return entry.second; });
  if (!any_live) return std::nullopt;
  return state->session.started_at;
}

}  // namespace qv::engine::commands_detail
