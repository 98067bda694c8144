#include "qv/core/bot/api_scope.hpp"
#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/goal.hpp"

namespace qv::bot {

Result<ApiScope, std::string> api_scope_from_name(std::string_view name) { return json::enum_from_name<ApiScope>(name); }
Result<GoalKind, std::string> goal_kind_from_name(std::string_view name) { return json::enum_from_name<GoalKind>(name); }
Result<MatchKind, std::string> match_kind_from_name(std::string_view name) { return json::enum_from_name<MatchKind>(name); }

}  // namespace qv::bot
