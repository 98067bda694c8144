#include "qv/core/bot/goals_json.hpp"

#include <cmath>

namespace qv::bot {
namespace {

json::Value finite_or_null(double v) { return std::isfinite(v) ? json::Value(v) : json::Value(nullptr); }

}  // namespace

json::Value goals_to_json(const std::vector<GoalView>& goals) {
  json::Array out;
  out.reserve(goals.size());
  for (const GoalView& g : goals) {
    json::Object o;
    o["id"] = g.id;
    o["title"] = g.title;
    o["kind"] = json::Value(json::enum_of<GoalKind>.name_of(g.kind));
    o["target"] = finite_or_null(g.target);
    o["current"] = finite_or_null(g.current);
    o["currency"] = g.currency ? json::Value(*g.currency) : json::Value(nullptr);
    o["starts_at"] = g.starts_at;
    o["ends_at"] = g.ends_at ? json::Value(*g.ends_at) : json::Value(nullptr);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace qv::bot
