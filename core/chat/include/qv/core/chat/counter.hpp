#pragma once
// Chat counters: a new definition from a name, its check, the bot's reply after a
// counter command, the reading of a counter command's arguments, and the counters a
// template names. Pure; any thread.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/counter.hpp"
#include "qv/result.hpp"

namespace qv::chat {

// The definition for a bare name: command "!" + name, the default reply, enabled.
// The name is used unchanged; the caller checks the result.
[[nodiscard]] bot::CounterDef counter_with_name(std::string name);

// "{counter}: {count}", the reply of a counter that names none.
[[nodiscard]] std::string default_counter_reply();

// The first failing rule's message (name, command, reply length, reply template).
[[nodiscard]] Result<void, std::string> check_counter(const bot::CounterDef& counter);

// The reply with `count`, `counter` (the name made readable), `user` and
// `count:<name>`; empty when the template doesn't parse.
[[nodiscard]] std::string counter_reply(const bot::CounterDef& counter, std::int64_t value, std::string_view user);

// A counter name from free text: lower-case ASCII letters, digits and single "_",
// at most 30 characters ("Deaths Today!" -> "deaths_today").
[[nodiscard]] std::string counter_name_from_text(std::string_view text);
// The same clean-up without the cut to length, for callers that refuse a name that
// comes out too long rather than shorten it.
[[nodiscard]] std::string clean_counter_name(std::string_view text);

// The names after "count:" of the template's placeholders, in order, repeats kept;
// empty when the template doesn't parse.
[[nodiscard]] std::vector<std::string> template_counters(std::string_view template_text);

struct CounterAction {
  enum class Kind { Show, Add, Set, Reset, Invalid };
  Kind kind = Kind::Show;
  std::int64_t amount = 0;  // Add: the delta; Set: the value
  friend bool operator==(const CounterAction&, const CounterAction&) = default;
};

// The words after a counter's command word; only the first two are read.
[[nodiscard]] CounterAction parse_counter_args(std::span<const std::string_view> words);

}  // namespace qv::chat
