#include "qv/core/bot/api_scope.hpp"
#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/goal.hpp"

namespace qv::bot {
namespace {

template <class E>
Result<E, std::string> from_name(std::string_view name) {
  constexpr const auto& names = json::enum_of<E>;
  if (const auto* e = names.find(name)) return e->value;
  return fail(json::unknown_variant(name, names.names.data(), names.names.size()));
}

}  // namespace

Result<ApiScope, std::string> api_scope_from_name(std::string_view name) { return from_name<ApiScope>(name); }
Result<GoalKind, std::string> goal_kind_from_name(std::string_view name) { return from_name<GoalKind>(name); }
Result<MatchKind, std::string> match_kind_from_name(std::string_view name) { return from_name<MatchKind>(name); }

}  // namespace qv::bot
