#pragma once
// Turning outside input into Money, building it, and showing it to people.
// Pure functions without state; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/core/events/money.hpp"
#include "qv/result.hpp"

namespace qv {

// Why a parser refused: the code after trimming and upper-casing (BadCurrency), or
// the amount as the caller gave it (BadAmount). Callers word their own messages.
struct MoneyError {
  enum class Kind : std::uint8_t { BadCurrency, BadAmount };
  Kind kind = Kind::BadAmount;
  std::string text;

  friend bool operator==(const MoneyError&, const MoneyError&) = default;
};

// Decimal text such as "12.345" at the currency's precision, rounded half up.
// Only plain digits: no sign, grouping or exponent; at most 15 + 6 digits.
[[nodiscard]] Result<Money, MoneyError> parse_amount_minor(std::string_view text, std::string_view currency);

// A value carrying `places` decimal places (1234 with 2 places is 12.34),
// rescaled to the currency's minor units.
[[nodiscard]] Result<Money, MoneyError> money_from_scaled(std::int64_t value, std::uint32_t places,
                                                          std::string_view currency);

// The plain constructor: ASCII letters of the code upper-cased, nothing trimmed or checked.
[[nodiscard]] Money money_new(std::int64_t minor, std::string_view currency);

// Display text such as "$1,234.56", "-€2.50" or "12.345 KWD". Accepts any value.
[[nodiscard]] std::string format_money(const Money& money);

// Minor-unit digits of a code compared byte for byte: 0, 3, or 2 for anything else.
[[nodiscard]] std::uint32_t currency_minor_digits(std::string_view currency);

}  // namespace qv
