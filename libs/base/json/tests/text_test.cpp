// Value tree, strict parser and text writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::json {
namespace {

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, ReadsAndRewritesCompact) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {" null ", "null"},
      {"\t\r\ntrue\n", "true"},
      {"[1,-2,3.5,-0,1e2,18446744073709551615,18446744073709551616,-9223372036854775808]",
       "[1,-2,3.5,-0.0,100.0,18446744073709551615,1.8446744073709552e19,-9223372036854775808]"},
      // keys sorted by bytes; the last duplicate wins
      {R"({"b":1,"a":2,"B":3,"é":4,"a":5})", R"({"B":3,"a":5,"b":1,"é":4})"},
      {R"("\u00e9\ud83d\ude00\/\"\\\b\f\n\r\t\u001f\u007f")", "\"é😀/\\\"\\\\\\b\\f\\n\\r\\t\\u001f\x7f\""},
      {"[[],{},[{}]]", "[[],{},[{}]]"},
      {"1e-400", "0.0"},
      {nested(127), nested(127)},
  };
  for (const Case& c : cases) {
    auto v = parse(c.in);
    ASSERT_TRUE(v.has_value()) << c.in << ": " << v.error().text();
    EXPECT_EQ(write_compact(*v), c.out) << c.in;
  }
}

TEST(JsonParse, NumbersKeepTheirKind) {
  struct Case {
    std::string in;
    Kind kind;
  };
  const Case cases[] = {{"0", Kind::U64},          {"5", Kind::U64},   {"-5", Kind::I64},
                        {"-0", Kind::F64},         {"5.0", Kind::F64}, {"1e1", Kind::F64},
                        {"99999999999999999999", Kind::F64}, {"-9223372036854775809", Kind::F64}};
  for (const Case& c : cases) {
    auto v = parse(c.in);
    ASSERT_TRUE(v.has_value()) << c.in;
    EXPECT_EQ(v->kind(), c.kind) << c.in;
  }
}

TEST(JsonParse, ErrorsCarryWordsCategoryAndPosition) {
  struct Case {
    std::string in;
    std::string text;
    Category category;
  };
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0", Category::Eof},
      {"   ", "EOF while parsing a value at line 1 column 3", Category::Eof},
      {"[1,2", "EOF while parsing a list at line 1 column 4", Category::Eof},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6", Category::Eof},
      {"\"abc", "EOF while parsing a string at line 1 column 4", Category::Eof},
      {"1 2", "trailing characters at line 1 column 3", Category::Syntax},
      {"{} x", "trailing characters at line 1 column 4", Category::Syntax},
      {"[1,]", "trailing comma at line 1 column 4", Category::Syntax},
      {"{\"a\":1,}", "trailing comma at line 1 column 8", Category::Syntax},
      {"{\"a\" 1}", "expected `:` at line 1 column 6", Category::Syntax},
      {"{1:2}", "key must be a string at line 1 column 2", Category::Syntax},
      {"[1 2]", "expected `,` or `]` at line 1 column 4", Category::Syntax},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8", Category::Syntax},
      {"x", "expected value at line 1 column 1", Category::Syntax},
      {"tru", "EOF while parsing a value at line 1 column 3", Category::Eof},
      {"trux", "expected ident at line 1 column 4", Category::Syntax},
      {"01", "invalid number at line 1 column 2", Category::Syntax},
      {"-", "invalid number at line 1 column 1", Category::Syntax},
      {"1.", "invalid number at line 1 column 2", Category::Syntax},
      {"1e+", "invalid number at line 1 column 3", Category::Syntax},
      {"1e400", "number out of range at line 1 column 5", Category::Syntax},
      {"\"\\x\"", "invalid escape at line 1 column 3", Category::Syntax},
      {"\"\\u12g4\"", "invalid escape at line 1 column 6", Category::Syntax},
      {"\"\\ud800\"", "lone leading surrogate in hex escape at line 1 column 7", Category::Syntax},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7", Category::Syntax},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13", Category::Syntax},
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3",
       Category::Syntax},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2", Category::Syntax},
      {"\"\xc0\xaf\"", "invalid unicode code point at line 1 column 2", Category::Syntax},
      {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2", Category::Syntax},
      {"[\n1,\n  x]", "expected value at line 3 column 3", Category::Syntax},
      {nested(128), "recursion limit exceeded at line 1 column 128", Category::Syntax},
  };
  for (const Case& c : cases) {
    auto v = parse(c.in);
    ASSERT_FALSE(v.has_value()) << c.in;
    EXPECT_EQ(v.error().text(), c.text) << c.in;
    EXPECT_EQ(v.error().category, c.category) << c.in;
  }
}

TEST(JsonParse, ContentKeepsOrderAndRepeats) {
  auto c = parse_content(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(c->members.size(), 3u);
  EXPECT_EQ(c->members[0].first, "b");
  EXPECT_EQ(c->members[2].second.u, 3u);
}

TEST(JsonWrite, Floats) {
  struct Case {
    double v;
    std::string bare;
    std::string signed_exp;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
      {3.0, "3.0", "3.0"},
      {0.5, "0.5", "0.5"},
      {0.0, "0.0", "0.0"},
      {-3.0, "-3.0", "-3.0"},
      {1500.0, "1500.0", "1500.0"},
      {1e300, "1e300", "1e+300"},
      {5e-324, "5e-324", "5e-324"},
      {2.5e-7, "2.5e-7", "2.5e-7"},
      {1e16, "1e16", "1e+16"},
      {1e15, "1000000000000000.0", "1000000000000000.0"},
      {1234567.5e10, "1.2345675e16", "1.2345675e+16"},
      {9007199254740993.0, "9007199254740992.0", "9007199254740992.0"},
      {1e-5, "0.00001", "0.00001"},
      {1e-6, "1e-6", "1e-6"},
      {1.5e-6, "1.5e-6", "1.5e-6"},
      {-1e-7, "-1e-7", "-1e-7"},
      {1.7976931348623157e308, "1.7976931348623157e308", "1.7976931348623157e+308"},
      {std::nan(""), "null", "null"},
      {inf, "null", "null"},
      {-inf, "null", "null"},
  };
  for (const Case& c : cases) {
    char buf[40];
    EXPECT_EQ(std::string(buf, format_f64(c.v, buf)), c.bare) << c.bare;
    EXPECT_EQ(std::string(buf, format_f64(c.v, buf, ExponentStyle::Signed)), c.signed_exp) << c.bare;
  }
}

TEST(JsonWrite, FloatsOf32Bits) {
  struct Case {
    float v;
    std::string text;  // shortest f32 form written straight to text
    std::string widened;  // the same value inside a Value
  };
  const Case cases[] = {
      {29.97f, "29.97", "29.969999313354492"},
      {0.1f, "0.1", "0.10000000149011612"},
      {12.3f, "12.3", "12.300000190734863"},
      {3.2f, "3.2", "3.200000047683716"},
      {1.0f, "1.0", "1.0"},
  };
  for (const Case& c : cases) {
    char buf[40];
    EXPECT_EQ(std::string(buf, format_f32(c.v, buf)), c.text);
    EXPECT_EQ(write_compact(Value(c.v)), c.widened);
  }
}

TEST(JsonWrite, IntegersAndStrings) {
  EXPECT_EQ(write_compact(Value(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  EXPECT_EQ(write_compact(Value(std::numeric_limits<std::int64_t>::min())), "-9223372036854775808");
  // tab, quote and 0x1F: ten characters between the quotes; slash, DEL and UTF-8 unchanged
  EXPECT_EQ(write_compact(Value("\t\"\x1f")), R"("\t\"\u001f")");
  EXPECT_EQ(write_compact(Value("a/é\x7f\x1b")), "\"a/é\x7f\\u001b\"");
  EXPECT_EQ(write_compact(Value(std::string("\0", 1))), R"("\u0000")");
}

TEST(JsonWrite, PrettyLayout) {
  auto v = parse(R"({"b":[1],"a":{},"c":[],"d":{"x":null,"y":[true,"s"]}})");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(write_pretty(*v),
            "{\n"
            "  \"a\": {},\n"
            "  \"b\": [\n"
            "    1\n"
            "  ],\n"
            "  \"c\": [],\n"
            "  \"d\": {\n"
            "    \"x\": null,\n"
            "    \"y\": [\n"
            "      true,\n"
            "      \"s\"\n"
            "    ]\n"
            "  }\n"
            "}");
  EXPECT_EQ(write_pretty(Value(Object{})), "{}");
  EXPECT_EQ(write_compact(Value(Object{})), "{}");
}

TEST(JsonWrite, FoundTextOfFloatsIsPositional) {
  EXPECT_EQ(format_f64_positional(5.0), "5.0");
  EXPECT_EQ(format_f64_positional(2.5), "2.5");
  EXPECT_EQ(format_f64_positional(1e21), "1000000000000000000000.0");
  EXPECT_EQ(format_f64_positional(1e-7), "0.0000001");
}

}  // namespace
}  // namespace qv::json
