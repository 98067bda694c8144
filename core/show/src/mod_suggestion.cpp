#include "qv/core/show/mod_suggestion.hpp"

#include <cmath>

#include "qv/json/codec.hpp"

namespace qv::show {

namespace {

json::Value optional_text(const std::optional<std::string>& s) { return s ? json::Value(*s) : json::Value(nullptr); }

}  // namespace

json::Value mod_suggestion_value(const ModSuggestion& s) {
  json::Object o;
  o.emplace("id", s.id);
  o.emplace("platform", platform_name(s.platform));
  o.emplace("user_id", optional_text(s.user_id));
  o.emplace("login", optional_text(s.login));
  o.emplace("name", s.name);
  o.emplace("text", s.text);
  o.emplace("message_id", optional_text(s.message_id));
  o.emplace("action", s.action);
  o.emplace("category", s.category);
  o.emplace("reason", s.reason);
  o.emplace("confidence", std::isfinite(s.confidence) ? json::Value(s.confidence) : json::Value(nullptr));
  o.emplace("at", s.at);
  json_map_put_suggestion_state(o, s.state);
  o.emplace("done", optional_text(s.done));
  o.emplace("by", optional_text(s.by));
  o.emplace("seconds", s.seconds ? json::Value(*s.seconds) : json::Value(nullptr));
  o.emplace("error", optional_text(s.error));
  return json::Value(std::move(o));
}

}  // namespace qv::show
