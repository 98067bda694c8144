#pragma once
// The counter routes' reading of their JSON bodies: a new counter with its starting
// value, and the value of a counter update with its range check. Errors are 400
// "invalid" with one message. Pure; any thread.
#include <cstdint>
#include <optional>

#include "qv/core/bot/counter.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::engine {

struct NewCounter {
  bot::CounterDef def;
  std::int64_t value = 0;
  friend bool operator==(const NewCounter&, const NewCounter&) = default;
};

// name, command, reply, enabled and value, checked in that order; the first failure
// is the answer.
[[nodiscard]] Result<NewCounter, EngineError> parse_counter_body(const json::Value& body);

// The update body's "value"; none leaves the count unchanged.
[[nodiscard]] const json::Value* find_value_key(const json::Value& body);
// A whole number of at most ±COUNTER_LIMIT, else "value: a whole number up to ±1,000,000,000.".
[[nodiscard]] Result<std::int64_t, EngineError> counter_value_result(const json::Value& value);

}  // namespace qv::engine
