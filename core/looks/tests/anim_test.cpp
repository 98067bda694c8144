// The animation record and the name readers every look enumeration shares.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/looks/alert_look.hpp"
#include "qv/core/looks/anim.hpp"
#include "qv/json/write.hpp"
#include "read_as.hpp"

namespace qv::looks {
namespace {

using testing::error_of;
using testing::From;
using testing::kAllReaders;
using testing::name_of;
using testing::read_as;

constexpr const char* kInNames =
    "one of `none`, `fade`, `rise`, `drop`, `slide_left`, `slide_right`, `zoom`, `pop`, `bounce`, `flip`, "
    "`wipe`, `magnet`, `slam`, `elastic`, `bolt`, `glitch`, `portal`, `shatter`, `pour`, `flip_shine`, "
    "`confetti_pop`, `dash`, `neon`";
constexpr const char* kFrameNames =
    "one of `plate`, `neon`, `comic`, `glass`, `pixel`, `banner`, `pill`, `none`";

TEST(Anim, ReadsObjectsWithDefaultsAndWritesTextLoopOnlyWhenSet) {
  struct Case {
    const char* input;
    Anim expected;
    const char* written;
  };
  const Case cases[] = {
      {R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350})",
       {AnimIn::Fade, AnimOut::Fade, AnimText::None, AnimTextLoop::None, 400, 350, 0},
       R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350,"text_delay_ms":0})"},
      {R"({"text_loop":"none","out_ms":1,"in_ms":2,"text":"wave","out":"sink","in":"neon","speed":9})",
       {AnimIn::Neon, AnimOut::Sink, AnimText::Wave, AnimTextLoop::None, 2, 1, 0},
       R"({"in":"neon","out":"sink","text":"wave","in_ms":2,"out_ms":1,"text_delay_ms":0})"},
      {R"({"in":"none","out":"none","text":"none","text_loop":"halo","in_ms":4294967295,"out_ms":0,"text_delay_ms":900})",
       {AnimIn::None, AnimOut::None, AnimText::None, AnimTextLoop::Halo, 4294967295u, 0, 900},
       R"({"in":"none","out":"none","text":"none","text_loop":"halo","in_ms":4294967295,"out_ms":0,"text_delay_ms":900})"},
      {R"(["fade","fade","none","none",400,350])",
       {AnimIn::Fade, AnimOut::Fade, AnimText::None, AnimTextLoop::None, 400, 350, 0},
       R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350,"text_delay_ms":0})"},
  };
  for (const auto& c : cases) {
    for (From from : kAllReaders) {
      auto r = read_as<Anim>(from, c.input);
      ASSERT_TRUE(r) << name_of(from) << " " << c.input << ": " << r.error().text();
      EXPECT_EQ(*r, c.expected) << name_of(from) << " " << c.input;
    }
    EXPECT_EQ(json::write_text(c.expected), c.written);
  }
}

TEST(Anim, RefusesWhatTheFormDoesNotAllow) {
  struct Case {
    const char* input;
    const char* text;     // from text
    const char* value;    // from a value tree
    const char* content;  // from buffered content
  };
  const std::string unknown_in = std::string("unknown variant `sink`, expected ") + kInNames;
  const Case cases[] = {
      {R"({"text":"none","in_ms":1})", "missing field `in`", "missing field `in`", "missing field `in`"},
      {R"({"in":"fade","out":"fade","text":"none","in_ms":1})", "missing field `out_ms`", "missing field `out_ms`",
       "missing field `out_ms`"},
      {R"({"In":"fade","out":"fade","text":"none","in_ms":1,"out_ms":1})", "missing field `in`",
       "missing field `in`", "missing field `in`"},
      {R"({"in":"sink","out":"fade","text":"none","in_ms":1,"out_ms":1})", unknown_in.c_str(), unknown_in.c_str(),
       unknown_in.c_str()},
      {R"({"in":"fade","out":"fade","text":"none","in_ms":-1,"out_ms":1})", "invalid value: integer `-1`, expected u32",
       "invalid value: integer `-1`, expected u32", "invalid value: integer `-1`, expected u32"},
      {R"({"in":"fade","out":"fade","text":"none","in_ms":4294967296,"out_ms":1})",
       "invalid value: integer `4294967296`, expected u32", "invalid value: integer `4294967296`, expected u32",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"in":"fade","out":"fade","text":"none","in_ms":400.0,"out_ms":1})",
       "invalid type: floating point `400.0`, expected u32", "invalid type: floating point `400.0`, expected u32",
       "invalid type: floating point `400.0`, expected u32"},
      // A default is no licence for null.
      {R"({"in":"fade","out":"fade","text":"none","in_ms":1,"out_ms":1,"text_loop":null})", "expected value",
       "invalid type: null, expected string or map", "invalid type: null, expected string or map"},
      {R"({"in":"fade","out":"fade","text":"none","in_ms":1,"out_ms":1,"text_delay_ms":null})",
       "invalid type: null, expected u32", "invalid type: null, expected u32", "invalid type: null, expected u32"},
      {R"({"in":"fade","in":"fade","out":"fade","text":"none","in_ms":1,"out_ms":1})", "duplicate field `in`",
       "", "duplicate field `in`"},
      // The short array is reported at the first required position it lacks.
      {R"(["fade","fade","none"])", "invalid length 4, expected struct Anim with 7 elements",
       "invalid length 4, expected struct Anim with 7 elements",
       "invalid length 4, expected struct Anim with 7 elements"},
      {R"(["fade","fade","none","none",400])", "invalid length 5, expected struct Anim with 7 elements",
       "invalid length 5, expected struct Anim with 7 elements",
       "invalid length 5, expected struct Anim with 7 elements"},
      {R"(["fade","fade","none","none",400,350,0,1])", "trailing characters",
       "invalid length 8, expected fewer elements in array", "invalid length 8, expected 7 elements in sequence"},
      {R"("fade")", "invalid type: string \"fade\", expected struct Anim",
       "invalid type: string \"fade\", expected struct Anim", "invalid type: string \"fade\", expected struct Anim"},
      {"null", "invalid type: null, expected struct Anim", "invalid type: null, expected struct Anim",
       "invalid type: null, expected struct Anim"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of<Anim>(From::Text, c.input), c.text) << c.input;
    EXPECT_EQ(error_of<Anim>(From::Value, c.input), c.value) << c.input;
    EXPECT_EQ(error_of<Anim>(From::Content, c.input), c.content) << c.input;
  }
}

TEST(Anim, EachEffectListIsItsOwnSet) {
  EXPECT_TRUE(read_as<Anim>(From::Text, R"({"in":"fade","out":"sink","text":"none","in_ms":1,"out_ms":1})"));
  EXPECT_EQ(error_of<Anim>(From::Text, R"({"in":"fade","out":"fade","text":"halo","in_ms":1,"out_ms":1})"),
            "unknown variant `halo`, expected one of `none`, `wave`, `wiggle`, `bounce`, `pop`, `type`, `glow`, "
            "`cascade`, `pop_wave`, `decode`, `shine`, `neon`, `rgb`, `stretch`, `spin`, `slice`, `flow`, "
            "`liquid`, `fade_up`, `zoom_in`, `flip_in`, `slide_in`, `word_rise`");
  EXPECT_EQ(error_of<Anim>(From::Text,
                           R"({"in":"fade","out":"fade","text":"none","text_loop":"pop","in_ms":1,"out_ms":1})"),
            "unknown variant `pop`, expected one of `none`, `wave`, `wiggle`, `bounce`, `jello`, `rubberband`, "
            "`swing`, `tada`, `heartbeat`, `pulse`, `wobble`, `shake`, `float`, `halo`");
  EXPECT_EQ(error_of<Anim>(From::Text, R"({"in":"fade","out":"rise","text":"none","in_ms":1,"out_ms":1})"),
            "unknown variant `rise`, expected one of `none`, `fade`, `sink`, `lift`, `slide_left`, `slide_right`, "
            "`zoom`, `shrink`, `flip`, `wipe`, `dissolve`, `black_hole`, `zip`, `fold`, `shatter`, `tv_off`, "
            "`fall`, `iris`, `glitch`");
}

TEST(Anim, ValueTreeSortsKeysAndLeavesOutANoneLoop) {
  Anim a{AnimIn::Fade, AnimOut::Fade, AnimText::None, AnimTextLoop::None, 400, 350, 150};
  EXPECT_EQ(json::write_compact(serialize_anim(a)),
            R"({"in":"fade","in_ms":400,"out":"fade","out_ms":350,"text":"none","text_delay_ms":150})");
  a.text_loop = AnimTextLoop::Halo;
  EXPECT_EQ(json::write_compact(serialize_anim(a)),
            R"({"in":"fade","in_ms":400,"out":"fade","out_ms":350,"text":"none","text_delay_ms":150,"text_loop":"halo"})");
}

// Every look enumeration is read by the same rules; the frame stands for them all.
TEST(LookNames, ReadersAgreeExceptWhereTheyMustDiffer) {
  struct Case {
    const char* input;
    const char* text;
    const char* value;
    const char* content;
  };
  const std::string wrong_case = std::string("unknown variant `Neon`, expected ") + kFrameNames;
  const std::string bogus = std::string("unknown variant `bogus`, expected ") + kFrameNames;
  const std::string empty = std::string("unknown variant ``, expected ") + kFrameNames;
  const Case cases[] = {
      {R"("neon")", "", "", ""},
      {R"("n\u0065on")", "", "", ""},
      {R"({"neon":null})", "", "", ""},
      {R"({"neon":{}})", "invalid type: map, expected unit", "invalid type: map, expected unit", ""},
      {R"({"neon":0})", "invalid type: integer `0`, expected unit", "invalid type: integer `0`, expected unit",
       "invalid type: integer `0`, expected unit"},
      {R"("Neon")", wrong_case.c_str(), wrong_case.c_str(), wrong_case.c_str()},
      {R"("")", empty.c_str(), empty.c_str(), empty.c_str()},
      // The name is matched before its value is looked at.
      {R"({"bogus":5})", bogus.c_str(), bogus.c_str(), bogus.c_str()},
      {R"({"neon":null,"pill":null})", "expected value", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key"},
      {"{}", "expected value", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key"},
      {"null", "expected value", "invalid type: null, expected string or map",
       "invalid type: null, expected string or map"},
      {"7", "expected value", "invalid type: integer `7`, expected string or map",
       "invalid type: integer `7`, expected string or map"},
      {R"(["glow"])", "expected value", "invalid type: sequence, expected string or map",
       "invalid type: sequence, expected string or map"},
  };
  for (const auto& c : cases) {
    for (From from : kAllReaders) {
      const char* want = from == From::Text ? c.text : from == From::Value ? c.value : c.content;
      auto r = read_as<LookFrame>(from, c.input);
      if (*want == '\0') {
        ASSERT_TRUE(r) << name_of(from) << " " << c.input << ": " << r.error().text();
        EXPECT_EQ(*r, LookFrame::Neon);
      } else {
        ASSERT_FALSE(r) << name_of(from) << " " << c.input;
        EXPECT_EQ(r.error().message, want) << name_of(from) << " " << c.input;
      }
    }
  }
}

TEST(LookNames, TextErrorsCarryTheirPositionAndSyntaxCategory) {
  auto r = json::read_text<LookFrame>("null");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().category, json::Category::Syntax);
  EXPECT_EQ(r.error().text(), "expected value at line 1 column 1");
  r = json::read_text<LookFrame>(R"({"neon":nul})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "expected ident");
  r = json::read_text<LookFrame>(R"({"neon")");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().category, json::Category::Eof);
}

}  // namespace
}  // namespace qv::looks
