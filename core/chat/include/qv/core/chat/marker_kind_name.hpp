#pragma once
// A stored stream-marker kind read back from its name. Pure; any thread.
#include <optional>
#include <string_view>

#include "qv/core/studio/stream_marker.hpp"

namespace qv::chat {

// Exact lower-case names only ("chat_spike"); any other text, case included, is none.
[[nodiscard]] std::optional<studio::MarkerKind> marker_kind_from_name(std::string_view name);

}  // namespace qv::chat
