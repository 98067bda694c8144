#pragma once
// How smart moderation acts. Plain value; any thread.
#include <cstdint>

#include "qv/json/enum.hpp"

namespace qv::settings {

enum class ModerationMode : std::uint8_t { Off, Suggest, Act };
QV_JSON_ENUM(ModerationMode, "off", "suggest", "act")

using SmartModerationMode = ModerationMode;

}  // namespace qv::settings
