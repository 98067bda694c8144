#pragma once
// A chat counter's definition (stored as an element of the `studio_counters` array) and
// the counter as the API shows it, with its current value. Plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

inline constexpr std::string_view kDefaultCounterReply = "{counter}: {count}";

struct CounterDef {
  std::string name;
  std::optional<std::string> command;  // none: changed from the dashboard only
  std::string reply = std::string(kDefaultCounterReply);
  bool enabled = true;

  friend bool operator==(const CounterDef&, const CounterDef&) = default;
};
QV_JSON_RECORD(CounterDef,
               field("name", &Self::name),
               field("command", &Self::command),
               field("reply", &Self::reply, defaulted),
               field("enabled", &Self::enabled, defaulted))

// Written only.
struct CounterView {
  std::string name;
  std::int64_t value = 0;
  std::optional<std::string> command;
  std::string reply;
  bool enabled = true;

  [[nodiscard]] static CounterView of(const CounterDef& def, std::int64_t value);
};
QV_JSON_RECORD(CounterView,
               field("name", &Self::name),
               field("value", &Self::value),
               field("command", &Self::command),
               field("reply", &Self::reply),
               field("enabled", &Self::enabled))

}  // namespace qv::bot
