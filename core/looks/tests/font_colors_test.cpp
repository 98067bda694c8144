// Font and Colors, and the 32-bit float members shared by looks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/looks/colors.hpp"
#include "qv/core/looks/font.hpp"
#include "qv/json/write.hpp"
#include "read_as.hpp"

namespace qv::looks {
namespace {

using testing::error_of;
using testing::From;
using testing::kAllReaders;
using testing::name_of;
using testing::read_as;

const Font kBangers{"Bangers", FontSource::Google, 40, 800, false, false, 0.0f};

TEST(Font, ReadsObjectAndArrayFormsWithDefaults) {
  Font spaced = kBangers;
  spaced.letter_spacing = 1.0f;
  spaced.uppercase = true;
  Font system{"", FontSource::System, 0, 0, false, true, -0.015f};
  struct Case {
    const char* input;
    Font expected;
  };
  const Case cases[] = {
      {R"({"family":"Bangers","source":"google","size":40,"weight":800})", kBangers},
      {R"(["Bangers","google",40,800])", kBangers},
      {R"({"weight":800,"color":"red","size":40,"source":{"google":null},"family":"Bangers"})", kBangers},
      {R"({"family":"Bangers","source":"google","size":40,"weight":800,"uppercase":true,"letter_spacing":1})", spaced},
      {R"(["","system",0,0,false,true,-0.015])", system},
  };
  for (const auto& c : cases) {
    for (From from : kAllReaders) {
      auto r = read_as<Font>(from, c.input);
      ASSERT_TRUE(r) << name_of(from) << " " << c.input << ": " << r.error().text();
      EXPECT_EQ(*r, c.expected) << name_of(from) << " " << c.input;
    }
  }
}

TEST(Font, RefusesMissingAndWrongMembers) {
  struct Case {
    const char* input;
    const char* text;
    const char* tree;
    const char* content = nullptr;
  };
  const Case cases[] = {
      {R"({"family":"B","size":40,"weight":800})", "missing field `source`", "missing field `source`"},
      {R"({"source":"google","size":40})", "missing field `family`", "missing field `family`"},
      {R"(["Bangers","google",40])", "invalid length 3, expected struct Font with 7 elements",
       "invalid length 3, expected struct Font with 7 elements"},
      {R"(["B","google",40,800,false,false,0,1])", "trailing characters",
       "invalid length 8, expected fewer elements in array", "invalid length 8, expected 7 elements in sequence"},
      {R"({"family":"B","source":"google","size":42.0,"weight":800})",
       "invalid type: floating point `42.0`, expected u32", "invalid type: floating point `42.0`, expected u32"},
      {R"({"family":"B","source":"google","size":4.2e1,"weight":800})",
       "invalid type: floating point `42.0`, expected u32", "invalid type: floating point `42.0`, expected u32"},
      {R"({"family":"B","source":"google","size":-1,"weight":800})", "invalid value: integer `-1`, expected u32",
       "invalid value: integer `-1`, expected u32"},
      {R"({"family":"B","source":"google","size":"42","weight":800})",
       "invalid type: string \"42\", expected u32", "invalid type: string \"42\", expected u32"},
      {R"({"family":"B","source":"google","size":1,"weight":4294967296})",
       "invalid value: integer `4294967296`, expected u32", "invalid value: integer `4294967296`, expected u32"},
      {R"({"family":"B","source":"Google","size":1,"weight":1})",
       "unknown variant `Google`, expected one of `bundled`, `google`, `system`",
       "unknown variant `Google`, expected one of `bundled`, `google`, `system`"},
      {R"({"family":"B","source":null,"size":1,"weight":1})", "expected value",
       "invalid type: null, expected string or map"},
      {R"({"family":"B","source":"google","size":1,"weight":1,"uppercase":1})",
       "invalid type: integer `1`, expected a boolean", "invalid type: integer `1`, expected a boolean"},
      {R"({"family":"B","source":"google","size":1,"weight":1,"letter_spacing":null})",
       "invalid type: null, expected f32", "invalid type: null, expected f32"},
      {R"({"family":"B","family":"B","source":"google","size":1,"weight":1})", "duplicate field `family`", "",
       "duplicate field `family`"},
      {R"("Bangers")", "invalid type: string \"Bangers\", expected struct Font",
       "invalid type: string \"Bangers\", expected struct Font"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of<Font>(From::Text, c.input), c.text) << c.input;
    EXPECT_EQ(error_of<Font>(From::Value, c.input), c.tree) << c.input;
    EXPECT_EQ(error_of<Font>(From::Content, c.input), c.content ? c.content : c.tree) << c.input;
  }
}

TEST(Font, WritesAllMembersWithSingleFloatDigitsOnlyInText) {
  EXPECT_EQ(json::write_text(kBangers),
            R"({"family":"Bangers","source":"google","size":40,"weight":800,"uppercase":false,"italic":false,)"
            R"("letter_spacing":0.0})");
  Font f = kBangers;
  f.letter_spacing = -0.015f;
  EXPECT_EQ(json::write_text(f),
            R"({"family":"Bangers","source":"google","size":40,"weight":800,"uppercase":false,"italic":false,)"
            R"("letter_spacing":-0.015})");
  EXPECT_EQ(json::write_compact(json::to_value(f)),
            R"({"family":"Bangers","italic":false,"letter_spacing":-0.014999999664723873,"size":40,)"
            R"("source":"google","uppercase":false,"weight":800})");
  f.letter_spacing = 0.02f;
  EXPECT_EQ(json::write_compact(*json::to_value(f).find("letter_spacing")), "0.019999999552965164");
  for (const std::string& text : {json::write_text(f), json::write_compact(json::to_value(f))}) {
    auto back = json::read_text<Font>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, f);
  }
  f.letter_spacing = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(json::write_compact(*json::to_value(f).find("letter_spacing")), "null");
}

// A number past the float range would round to infinity, be written as null and never
// read again, so it is refused; one that still rounds to the largest float is kept.
TEST(FiniteF32, RefusesNumbersBeyondTheFloatRange) {
  const char* const prefix = R"({"family":"B","source":"google","size":1,"weight":1,"letter_spacing":)";
  struct Case {
    const char* number;
    const char* error;
    float expected = 0;
  };
  const Case cases[] = {
      {"1e39", "invalid value: floating point `1000000000000000000000000000000000000000.0`, expected f32"},
      {"-1e39", "invalid value: floating point `-1000000000000000000000000000000000000000.0`, expected f32"},
      {"3.4028235e38", "", std::numeric_limits<float>::max()},
      {"-3.4028235e38", "", -std::numeric_limits<float>::max()},
      {"1e-50", "", 0.0f},
      {"18446744073709551615", "", 18446744073709551615.0f},
  };
  for (const auto& c : cases) {
    const std::string input = prefix + std::string(c.number) + "}";
    for (From from : kAllReaders) {
      auto r = read_as<Font>(from, input);
      if (*c.error != '\0') {
        ASSERT_FALSE(r) << name_of(from) << " " << c.number;
        EXPECT_EQ(r.error().message, c.error) << name_of(from);
      } else {
        ASSERT_TRUE(r) << name_of(from) << " " << c.number << ": " << r.error().text();
        EXPECT_EQ(static_cast<float>(r->letter_spacing), c.expected) << name_of(from) << " " << c.number;
      }
    }
  }
}

TEST(Colors, TakesAnyTextAndNeedsAllFive) {
  const Colors c{"red", "", "#111111", "#222222", "#333333"};
  for (From from : kAllReaders) {
    auto r = read_as<Colors>(from, R"({"text":"red","highlight":"","plate":"#111111","accent":"#222222",)"
                                   R"("outline":"#333333","shadow":"x"})");
    ASSERT_TRUE(r) << name_of(from);
    EXPECT_EQ(*r, c);
    auto a = read_as<Colors>(from, R"(["red","","#111111","#222222","#333333"])");
    ASSERT_TRUE(a) << name_of(from);
    EXPECT_EQ(*a, c);
    EXPECT_EQ(error_of<Colors>(from, R"({"text":"a","highlight":"b","plate":"c","outline":"e"})"),
              "missing field `accent`");
    EXPECT_EQ(error_of<Colors>(from, R"({"text":"a","highlight":"b","plate":"c","accent":"d"})"),
              "missing field `outline`");
    EXPECT_EQ(error_of<Colors>(from, R"(["a","b","c","d"])"),
              "invalid length 4, expected struct Colors with 5 elements");
    EXPECT_EQ(error_of<Colors>(from, R"({"text":null})"), "invalid type: null, expected a string");
  }
  EXPECT_EQ(json::write_text(c),
            R"({"text":"red","highlight":"","plate":"#111111","accent":"#222222","outline":"#333333"})");
  EXPECT_EQ(json::write_compact(json::to_value(c)),
            R"({"accent":"#222222","highlight":"","outline":"#333333","plate":"#111111","text":"red"})");
}

}  // namespace
}  // namespace qv::looks
