#pragma once
// How smart moderation acts, and the motion tag of designs under its settings
// name. Plain values; any thread.
#include <cstdint>

#include "qv/core/designs/design_enums.hpp"
#include "qv/json/enum.hpp"

namespace qv::community {

enum class ModerationMode : std::uint8_t { Off, Suggest, Act };
QV_JSON_ENUM(ModerationMode, "off", "suggest", "act")

using TagMotion = designs::DesignMotion;

}  // namespace qv::community
