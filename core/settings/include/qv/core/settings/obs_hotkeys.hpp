#pragma once
// The hotkey names the obs-websocket compatible server lists for GetHotkeyList: the
// program's own action names, "vertical:" ones for the vertical canvas. Any thread.
#include "qv/json/value.hpp"

namespace qv::settings {

// The 30 names as a JSON array of strings, in their fixed order.
[[nodiscard]] json::Value obs_hotkey_names();

}  // namespace qv::settings
