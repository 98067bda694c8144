#pragma once
// Which members of an imported overlay source's settings may be copied: plain, short
// values whose names point at no file, address or code. Never fails; whatever does not
// pass is skipped. Pure; any thread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/json/value.hpp"

namespace qv::studio {

// Longest string value let through, in code points.
inline constexpr std::size_t kMaxSafeStringChars = 4000;

// The members that pass, copied, in the object's (byte) order. `handled` names members
// the importer sets itself; they are left out.
[[nodiscard]] std::vector<std::pair<std::string, json::Value>> safe_setting_members(
    const json::Object& settings, const std::vector<std::string>& handled);

}  // namespace qv::studio
