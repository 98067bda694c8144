#pragma once
// What an API key may do. Stored as the JSON array of names in `scopes_json`.
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

enum class ApiScope { ReadOnly, Chat, Alerts, StudioControl, GoLive, Settings };
QV_JSON_ENUM(ApiScope, "read_only", "chat", "alerts", "studio_control", "go_live", "settings")

// Exact, case-sensitive; otherwise the unknown-variant message listing the six names.
[[nodiscard]] Result<ApiScope, std::string> api_scope_from_name(std::string_view name);

}  // namespace qv::bot
