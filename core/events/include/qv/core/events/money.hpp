#pragma once
// An amount of money: whole minor units of the currency (1250 "EUR" is 12.50 euros)
// with its ISO 4217 code, kept exactly as read. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv {

struct Money {
  std::int64_t minor = 0;
  std::string currency;

  friend bool operator==(const Money&, const Money&) = default;
};
QV_JSON_RECORD(Money, field("minor", &Self::minor), field("currency", &Self::currency))

// A list of amounts from JSON text: an array whose every element is a Money.
[[nodiscard]] Result<std::vector<Money>, json::Error> read_money_list(std::string_view text);
// As above, but the literal null gives none (request bodies).
[[nodiscard]] Result<std::optional<std::vector<Money>>, json::Error> read_optional_money_list(std::string_view text);
// The value-tree form: {"currency": ..., "minor": ...}.
[[nodiscard]] json::Value money_to_value(const Money& m);

}  // namespace qv
