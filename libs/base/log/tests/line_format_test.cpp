#include "line_format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using qv::log::Level;
using qv::log::detail::format_line;

constexpr std::int64_t kT = 1'714'566'896'789'012;  // 2024-05-01T12:34:56.789012Z

TEST(LineFormat, PlainLines) {
  struct Case {
    Level level;
    std::string message;
    std::string expected;
  };
  const Case cases[] = {
      {Level::info, "stream started", "2024-05-01T12:34:56.789012Z  INFO t::m: stream started\n"},
      {Level::error, "x", "2024-05-01T12:34:56.789012Z ERROR t::m: x\n"},
      {Level::debug, "two\nlines", "2024-05-01T12:34:56.789012Z DEBUG t::m: two\\nlines\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_line(kT, c.level, "t::m", c.message, {}, false), c.expected);
}

TEST(LineFormat, FieldValues) {
  const std::string owned = "with space";
  const std::string line = format_line(kT, Level::warn, "q", "m",
                                       {{"s", "plain"},
                                        {"q", owned},
                                        {"e", ""},
                                        {"esc", "say \"hi\"\n"},
                                        {"eq", "a=b"},
                                        {"i", -3},
                                        {"u", std::uint64_t{18446744073709551615u}},
                                        {"f", 2.5},
                                        {"w", 3.0f},
                                        {"b", true}},
                                       false);
  EXPECT_EQ(line,
            "2024-05-01T12:34:56.789012Z  WARN q: m s=plain q=\"with space\" e=\"\" esc=\"say \\\"hi\\\"\\n\" "
            "eq=\"a=b\" i=-3 u=18446744073709551615 f=2.5 w=3 b=true\n");
}

TEST(LineFormat, ColourOnlyWhenAsked) {
  const auto plain = format_line(kT, Level::warn, "q", "m", {{"k", 1}}, false);
  const auto coloured = format_line(kT, Level::warn, "q", "m", {{"k", 1}}, true);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[33mWARN\x1b[0m"), std::string::npos);
}

}  // namespace
