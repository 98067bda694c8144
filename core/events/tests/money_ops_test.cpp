// Amounts from outside text and scaled integers, the plain constructor and the
// display text, including the refusals and the overflow edges.
#include "qv/core/events/money_ops.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace qv {
namespace {

using Kind = MoneyError::Kind;

struct Expect {
  bool ok;
  Money money;
  MoneyError error;
};

Expect ok(std::int64_t minor, std::string code) { return {true, Money{minor, std::move(code)}, {}}; }
Expect bad_amount(std::string text) { return {false, {}, {Kind::BadAmount, std::move(text)}}; }
Expect bad_currency(std::string text) { return {false, {}, {Kind::BadCurrency, std::move(text)}}; }

void check(const Result<Money, MoneyError>& got, const Expect& want, const std::string& label) {
  ASSERT_EQ(got.has_value(), want.ok) << label;
  if (want.ok) {
    EXPECT_EQ(*got, want.money) << label;
  } else {
    EXPECT_EQ(got.error(), want.error) << label;
  }
}

TEST(MoneyOps, ParsesDecimalTextAtTheCurrencyPrecision) {
  struct Case {
    std::string text;
    std::string code;
    Expect want;
  };
  const Case cases[] = {
      {"12.34", "USD", ok(1234, "USD")},
      {" 12.345 ", "USD", ok(1235, "USD")},
      {"12.344", "USD", ok(1234, "USD")},
      {"12", " eur", ok(1200, "EUR")},
      {"1.5", "JPY", ok(2, "JPY")},
      {"0.4", "JPY", ok(0, "JPY")},
      {"2.5", "KWD", ok(2500, "KWD")},
      {"100", "KWD", ok(100000, "KWD")},
      {"0", "USD", ok(0, "USD")},
      {"0.00", "USD", ok(0, "USD")},
      {"000012.5", "USD", ok(1250, "USD")},
      {"1.123456", "USD", ok(112, "USD")},
      {"0.005", "USD", ok(1, "USD")},
      {"\u2003\u00A07.25\n", "usd", ok(725, "USD")},
      {"999999999999999", "USD", ok(99999999999999900, "USD")},
      {"999999999999999.999999", "JPY", bad_amount("999999999999999.999999")},
      {"1234567890123456", "USD", bad_amount("1234567890123456")},
      {"1.1234567", "USD", bad_amount("1.1234567")},
      {"-5", "USD", bad_amount("-5")},
      {"+5", "USD", bad_amount("+5")},
      {"5.", "USD", bad_amount("5.")},
      {".5", "USD", bad_amount(".5")},
      {"1.2.3", "USD", bad_amount("1.2.3")},
      {"1,000", "USD", bad_amount("1,000")},
      {"1 000", "USD", bad_amount("1 000")},
      {"1e3", "USD", bad_amount("1e3")},
      {"", "USD", bad_amount("")},
      {"   ", "USD", bad_amount("   ")},
      {" x ", "USD", bad_amount(" x ")},
      {"\xD9\xA3", "USD", bad_amount("\xD9\xA3")},
      // The amount text is judged before the code is.
      {"abc", "US", bad_amount("abc")},
      {"5", "US", bad_currency("US")},
  };
  for (const auto& c : cases) check(parse_amount_minor(c.text, c.code), c.want, "'" + c.text + "' " + c.code);
}

TEST(MoneyOps, RescalesIntegersAndRefusesWhatDoesNotFit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t value;
    std::uint32_t places;
    std::string code;
    Expect want;
  };
  const Case cases[] = {
      {1234, 2, "USD", ok(1234, "USD")},
      {1234, 0, "usd", ok(123400, "USD")},
      {125, 1, "JPY", ok(13, "JPY")},
      {124, 1, "JPY", ok(12, "JPY")},
      {5000, 6, "USD", ok(1, "USD")},
      {5, 6, "USD", ok(0, "USD")},
      {4999, 6, "USD", ok(0, "USD")},
      {kMax, 6, "USD", ok(kMax / 10000 + 1, "USD")},
      {kMax, 3, "KWD", ok(kMax, "KWD")},
      {kMax, 2, "USD", ok(kMax, "USD")},
      {kMax / 10 + 1, 1, "USD", bad_amount(std::to_string(kMax / 10 + 1))},
      {kMax / 1000, 0, "KWD", ok(kMax / 1000 * 1000, "KWD")},
      {kMax / 1000 + 1, 0, "KWD", bad_amount(std::to_string(kMax / 1000 + 1))},
      {5, 7, "USD", bad_amount("5")},
      {-1, 2, "USD", bad_amount("-1")},
      {std::numeric_limits<std::int64_t>::min(), 2, "USD", bad_amount("-9223372036854775808")},
      {-1, 2, "us1", bad_currency("US1")},
      {-1, 9, "US", bad_currency("US")},
      {1, 2, "usé", bad_currency("USé")},
      {1, 2, "", bad_currency("")},
      {1, 2, " usdx ", bad_currency("USDX")},
      {1, 2, "\u00A0gbp\u3000", ok(1, "GBP")},
  };
  for (const auto& c : cases) {
    check(money_from_scaled(c.value, c.places, c.code), c.want,
          std::to_string(c.value) + "/" + std::to_string(c.places) + " " + c.code);
  }
}

TEST(MoneyOps, ConstructorOnlyUpperCasesAsciiLetters) {
  EXPECT_EQ(money_new(-5, " usd"), (Money{-5, " USD"}));
  EXPECT_EQ(money_new(1, "é-x1"), (Money{1, "é-X1"}));
  EXPECT_EQ(money_new(0, ""), (Money{0, ""}));
}

TEST(MoneyOps, MinorDigitsCompareTheCodeExactly) {
  struct Case {
    std::string code;
    std::uint32_t digits;
  };
  const Case cases[] = {{"JPY", 0}, {"BIF", 0},  {"KRW", 0}, {"KWD", 3},  {"LYD", 3}, {"USD", 2},
                        {"jpy", 2}, {"JPY ", 2}, {"", 2},    {"KWDX", 2}, {"XXX", 2}};
  for (const auto& c : cases) EXPECT_EQ(currency_minor_digits(c.code), c.digits) << c.code;
}

TEST(MoneyOps, FormatsForPeople) {
  struct Case {
    std::int64_t minor;
    std::string code;
    std::string display;
  };
  const Case cases[] = {
      {123456, "USD", "$1,234.56"},
      {123450, "USD", "$1,234.50"},
      {123400, "USD", "$1,234"},
      {500, "USD", "$5"},
      {-250, "EUR", "-€2.50"},
      {1500, "JPY", "¥1,500"},
      {1234567, "INR", "₹12,345.67"},
      {12345, "KWD", "12.345 KWD"},
      {1234, "CHF", "12.34 CHF"},
      {1234, "usd", "12.34 usd"},
      {1, "JPY", "¥1"},
      {5, "KWD", "0.005 KWD"},
      {50, "USD", "$0.50"},
      {0, "USD", "$0"},
      {-1, "GBP", "-£0.01"},
      {199, "BRL", "R$1.99"},
      {1000000, "KRW", "₩1,000,000"},
      {7, "", "0.07 "},
      {7, "ABCD", "0.07 ABCD"},
      {std::numeric_limits<std::int64_t>::min(), "USD", "-$92,233,720,368,547,758.08"},
      {std::numeric_limits<std::int64_t>::max(), "JPY", "¥9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_money(Money{c.minor, c.code}), c.display) << c.minor << " " << c.code;
}

}  // namespace
}  // namespace qv
