#include "qv/core/chat/counter.hpp"
#include "qv/engine/features/counter_body.hpp"

#include <limits>
#include <string>
#include <string_view>

#include "qv/engine/features/counter_change.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kNameMessage = "name: use 1 to 30 lowercase letters, digits or _ (like deaths).";
constexpr std::string_view kCommandMessage = "command: text like !deaths, or null for none.";
constexpr std::string_view kReplyMessage = "reply: must be text.";
constexpr std::string_view kEnabledMessage = "enabled: must be true or false.";
constexpr std::string_view kValueMessage = "value: must be a whole number.";
constexpr std::string_view kUpdateValueMessage = "value: a whole number up to ±1,000,000,000.";
constexpr std::size_t kNameMaxBytes = 30;

EngineError invalid(std::string_view message) { return EngineError::Invalid{std::string(message)}; }


bool valid_name(std::string_view name) {
  if (name.empty() || name.size() > kNameMaxBytes) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

std::optional<std::int64_t> as_whole_i64(const json::Value& v) {
  if (const auto* i = v.as_i64()) return *i;
  if (const auto* u = v.as_u64(); u && *u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return static_cast<std::int64_t>(*u);
  }
  return std::nullopt;
}

}  // namespace

Result<NewCounter, EngineError> parse_counter_body(const json::Value& body) {
  const json::Value* name_v = body.find("name");
  const std::string* name_text = name_v ? name_v->as_string() : nullptr;
  std::string name = chat::clean_counter_name(name_text ? std::string_view(*name_text) : std::string_view());
  if (!valid_name(name)) return fail(invalid(kNameMessage));

  NewCounter out;
  out.def.command = "!" + name;
  out.def.name = std::move(name);

  if (const json::Value* v = body.find("command")) {
    if (v->is_null()) {
      out.def.command.reset();
    } else if (const auto* s = v->as_string()) {
      out.def.command = to_lower(trim_unicode_ws(*s));
    } else {
      return fail(invalid(kCommandMessage));
    }
  }
  if (const json::Value* v = body.find("reply")) {
    const auto* s = v->as_string();
    if (!s) return fail(invalid(kReplyMessage));
    out.def.reply = *s;
  }
  if (const json::Value* v = body.find("enabled")) {
    const auto* b = v->as_bool();
    if (!b) return fail(invalid(kEnabledMessage));
    out.def.enabled = *b;
  }
  if (const json::Value* v = body.find("value")) {
    auto n = as_whole_i64(*v);
    if (!n) return fail(invalid(kValueMessage));
    out.value = *n;
  }
  return out;
}

const json::Value* find_value_key(const json::Value& body) { return body.find("value"); }

Result<std::int64_t, EngineError> counter_value_result(const json::Value& value) {
  auto n = as_whole_i64(value);
  if (!n || *n < -COUNTER_LIMIT || *n > COUNTER_LIMIT) return fail(invalid(kUpdateValueMessage));
  return *n;
}

}  // namespace qv::engine
