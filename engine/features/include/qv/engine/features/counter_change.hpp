#pragma once
// One change of a named counter's stored value, read and written in one transaction on
// the database's writer, so concurrent changes add up and none is lost. Blocking: run
// it on the blocking pool.
#include <cstdint>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

// Counters stay within ±COUNTER_LIMIT.
inline constexpr std::int64_t COUNTER_LIMIT = 1'000'000'000;

struct CounterChange {
  enum class Kind : std::uint8_t { Keep, Add, Set, Reset };
  Kind kind = Kind::Keep;
  // Add: the amount (negative counts down); Set: the new value.
  std::int64_t amount = 0;

  [[nodiscard]] static CounterChange keep() { return {Kind::Keep, 0}; }
  [[nodiscard]] static CounterChange add(std::int64_t n) { return {Kind::Add, n}; }
  [[nodiscard]] static CounterChange set(std::int64_t v) { return {Kind::Set, v}; }
  [[nodiscard]] static CounterChange reset() { return {Kind::Reset, 0}; }

  friend bool operator==(const CounterChange&, const CounterChange&) = default;
};

// The counter's value after the change. A counter without a row starts at 0; Keep
// writes too, so it creates the row and brings a stored value back within the limits.
// A stored value that is not an integer fails with StoreError::Sql and stays as it was.
[[nodiscard]] Result<std::int64_t, StoreError> change_counter_row(store::Db& db, std::string_view name,
                                                                  CounterChange change);

}  // namespace qv::engine
