#include "qv/core/events/money_ops.hpp"

#include <array>
#include <charconv>

#include "qv/text/thousands.hpp"
#include "qv/text/white_space.hpp"

namespace qv {
namespace {

constexpr std::uint32_t kMaxPlaces = 6;
constexpr std::size_t kMaxIntegerDigits = 15;

constexpr std::array<std::string_view, 16> kNoMinorUnits = {"JPY", "KRW", "VND", "CLP", "ISK", "UGX", "XAF", "XOF",
                                                            "PYG", "RWF", "KMF", "GNF", "VUV", "XPF", "DJF", "BIF"};
constexpr std::array<std::string_view, 7> kThousandths = {"BHD", "KWD", "OMR", "JOD", "TND", "IQD", "LYD"};

struct Symbol {
  std::string_view code;
  std::string_view symbol;
};
constexpr std::array<Symbol, 11> kSymbols = {{{"INR", "₹"},
                                              {"USD", "$"},
                                              {"EUR", "€"},
                                              {"GBP", "£"},
                                              {"JPY", "¥"},
                                              {"BRL", "R$"},
                                              {"AUD", "A$"},
                                              {"CAD", "C$"},
                                              {"KRW", "₩"},
                                              {"TRY", "₺"},
                                              {"PHP", "₱"}}};

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool is_currency_code(std::string_view code) {
  if (code.size() != 3) return false;
  for (char c : code) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

bool all_ascii_digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::int64_t pow10(std::uint32_t n) {
  std::int64_t p = 1;
  for (std::uint32_t i = 0; i < n; ++i) p *= 10;
  return p;
}

MoneyError bad_amount(std::string text) { return {MoneyError::Kind::BadAmount, std::move(text)}; }

}  // namespace

std::uint32_t currency_minor_digits(std::string_view currency) {
  for (auto code : kNoMinorUnits) {
    if (currency == code) return 0;
  }
  for (auto code : kThousandths) {
    if (currency == code) return 3;
  }
  return 2;
}

Money money_new(std::int64_t minor, std::string_view currency) { return Money{minor, ascii_upper(currency)}; }

Result<Money, MoneyError> money_from_scaled(std::int64_t value, std::uint32_t places, std::string_view currency) {
  std::string code = ascii_upper(trim_unicode_ws(currency));
  // The code is judged before the amount, so a bad code wins over a bad value.
  if (!is_currency_code(code)) return fail(MoneyError{MoneyError::Kind::BadCurrency, std::move(code)});
  if (places > kMaxPlaces || value < 0) return fail(bad_amount(std::to_string(value)));

  const std::uint32_t digits = currency_minor_digits(code);
  if (places > digits) {
    // Both operands are non-negative here, so the remainder is too.
    const std::int64_t p = pow10(places - digits);
    const std::int64_t rest = value % p;
    const std::int64_t minor = value / p + (2 * rest >= p ? 1 : 0);
    return Money{minor, std::move(code)};
  }
  std::int64_t minor = 0;
  if (__builtin_mul_overflow(value, pow10(digits - places), &minor)) {
    return fail(bad_amount(std::to_string(value)));
  }
  return Money{minor, std::move(code)};
}

Result<Money, MoneyError> parse_amount_minor(std::string_view text, std::string_view currency) {
  const std::string_view trimmed = trim_unicode_ws(text);
  const auto point = trimmed.find('.');
  const bool has_point = point != std::string_view::npos;
  const std::string_view whole = trimmed.substr(0, point);
  const std::string_view fraction = has_point ? trimmed.substr(point + 1) : std::string_view{};

  const bool shape_ok = !whole.empty() && whole.size() <= kMaxIntegerDigits && fraction.size() <= kMaxPlaces &&
                        (!has_point || !fraction.empty()) && all_ascii_digits(whole) && all_ascii_digits(fraction);
  if (!shape_ok) return fail(bad_amount(std::string(text)));

  const std::string joined = std::string(whole) + std::string(fraction);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(joined.data(), joined.data() + joined.size(), value);
  if (ec != std::errc{} || end != joined.data() + joined.size()) return fail(bad_amount(std::string(text)));

  return money_from_scaled(value, static_cast<std::uint32_t>(fraction.size()), currency);
}

std::string format_money(const Money& money) {
  const std::uint32_t digits = currency_minor_digits(money.currency);
  const std::string_view sign = money.minor < 0 ? "-" : "";
  // Negating in unsigned arithmetic keeps the most negative value exact.
  const std::uint64_t magnitude =
      money.minor < 0 ? 0 - static_cast<std::uint64_t>(money.minor) : static_cast<std::uint64_t>(money.minor);

  std::string amount;
  if (digits == 0) {
    amount = format_thousands_u64(magnitude);
  } else {
    const auto p = static_cast<std::uint64_t>(pow10(digits));
    const std::uint64_t rest = magnitude % p;
    amount = format_thousands_u64(magnitude / p);
    if (rest != 0) {
      std::string rest_text = std::to_string(rest);
      amount += '.';
      amount.append(digits - rest_text.size(), '0');
      amount += rest_text;
    }
  }

  for (const auto& s : kSymbols) {
    if (money.currency == s.code) return std::string(sign) + std::string(s.symbol) + amount;
  }
  return std::string(sign) + amount + " " + money.currency;
}

}  // namespace qv
