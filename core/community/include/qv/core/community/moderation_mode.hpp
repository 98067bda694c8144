#pragma once
// The smart-settings names the store's tags use: how smart moderation acts, and the
// motion tag of designs under its settings name. Plain values; any thread.
#include "qv/core/designs/design_enums.hpp"
#include "qv/core/settings/moderation_mode.hpp"

namespace qv::community {

using settings::ModerationMode;
using TagMotion = designs::DesignMotion;

}  // namespace qv::community
