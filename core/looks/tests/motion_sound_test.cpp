// Motion (every member defaulted) and Sound (a nullable reference before two required members).
#include <gtest/gtest.h>

#include <string>

#include "qv/core/looks/motion.hpp"
#include "qv/core/looks/sound.hpp"
#include "qv/json/write.hpp"
#include "read_as.hpp"

namespace qv::looks {
namespace {

using testing::error_of;
using testing::From;
using testing::kAllReaders;
using testing::name_of;
using testing::read_as;

constexpr const char* kDefaultMotionText =
    R"({"idle":"none","particles":"auto","colors":"brand","custom_color":"#ff5aa5","bounce":45,"speed":100,)"
    R"("stagger":34,"shake":true,"flash":true,"vignette":true,"zoom_punch":true,"by_amount":true,)"
    R"("position":"mc","direction":"auto","impact_sounds":false,"beat":false,"bpm":120,"recipe":null})";

TEST(Motion, ReadsWhatIsGivenAndDefaultsTheRest) {
  Motion glow_beat;
  glow_beat.idle = MotionIdle::Glow;
  glow_beat.beat = true;
  Motion glow;
  glow.idle = MotionIdle::Glow;
  Motion heavy;
  heavy.recipe = MotionRecipe::Heavy;
  Motion red;
  red.custom_color = "red";
  red.colors = ParticleColors::Custom;
  Motion edges;
  edges.bounce = 255;
  edges.speed = 0;
  edges.bpm = 65535;
  Motion full{MotionIdle::Heartbeat, MotionParticles::Stars, ParticleColors::Gold, "#000000", 1, 2, 3,
              false, false, false, false, false, MotionPosition::Br, MotionDirection::Bottom, true, true, 4,
              MotionRecipe::Clean};
  struct Case {
    const char* input;
    Motion expected;
  };
  const Case cases[] = {
      {"{}", Motion{}},
      {"[]", Motion{}},
      {R"({"recipe":null,"shadow":"soft","Idle":"glow"})", Motion{}},
      {R"({"idle":"glow","beat":true})", glow_beat},
      {R"(["glow"])", glow},
      {R"({"recipe":"heavy"})", heavy},
      {R"({"recipe":{"heavy":null}})", heavy},
      {R"({"custom_color":"red","colors":"custom"})", red},
      {R"({"bounce":255,"speed":0,"bpm":65535})", edges},
      {R"(["heartbeat","stars","gold","#000000",1,2,3,false,false,false,false,false,"br","bottom",true,true,4,"clean"])",
       full},
  };
  for (const auto& c : cases) {
    for (From from : kAllReaders) {
      auto r = read_as<Motion>(from, c.input);
      ASSERT_TRUE(r) << name_of(from) << " " << c.input << ": " << r.error().text();
      EXPECT_EQ(*r, c.expected) << name_of(from) << " " << c.input;
    }
  }
}

TEST(Motion, RefusesNullWrongNumbersAndLongArrays) {
  struct Case {
    const char* input;
    const char* text;
    const char* tree;  // value tree and buffered content, unless content says otherwise
    const char* content = nullptr;
  };
  const Case cases[] = {
      {R"({"shake":null})", "invalid type: null, expected a boolean", "invalid type: null, expected a boolean"},
      {R"({"custom_color":null})", "invalid type: null, expected a string", "invalid type: null, expected a string"},
      {R"({"position":null})", "expected value", "invalid type: null, expected string or map"},
      {R"({"position":"center"})",
       "unknown variant `center`, expected one of `tl`, `tc`, `tr`, `ml`, `mc`, `mr`, `bl`, `bc`, `br`",
       "unknown variant `center`, expected one of `tl`, `tc`, `tr`, `ml`, `mc`, `mr`, `bl`, `bc`, `br`"},
      {R"({"recipe":"Heavy"})",
       "unknown variant `Heavy`, expected one of `heavy`, `arcade`, `cyber`, `molten`, `storm`, `party`, `clean`",
       "unknown variant `Heavy`, expected one of `heavy`, `arcade`, `cyber`, `molten`, `storm`, `party`, `clean`"},
      {R"({"bounce":256})", "invalid value: integer `256`, expected u8", "invalid value: integer `256`, expected u8"},
      {R"({"speed":100.0})", "invalid type: floating point `100.0`, expected u16",
       "invalid type: floating point `100.0`, expected u16"},
      {R"({"speed":70000})", "invalid value: integer `70000`, expected u16",
       "invalid value: integer `70000`, expected u16"},
      {R"({"bpm":-1})", "invalid value: integer `-1`, expected u16", "invalid value: integer `-1`, expected u16"},
      {R"({"shake":1})", "invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"beat":true,"beat":true})", "duplicate field `beat`", "", "duplicate field `beat`"},
      {R"(["none","auto","brand","#ff5aa5",45,100,34,true,true,true,true,true,"mc","auto",false,false,120,null,1])",
       "trailing characters", "invalid length 19, expected fewer elements in array",
       "invalid length 19, expected 18 elements in sequence"},
      {"null", "invalid type: null, expected struct Motion", "invalid type: null, expected struct Motion"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of<Motion>(From::Text, c.input), c.text) << c.input;
    EXPECT_EQ(error_of<Motion>(From::Value, c.input), c.tree) << c.input;
    EXPECT_EQ(error_of<Motion>(From::Content, c.input), c.content ? c.content : c.tree) << c.input;
  }
}

TEST(Motion, WritesEveryMemberInDeclaredOrderOrSortedInAValueTree) {
  EXPECT_EQ(json::write_text(Motion{}), kDefaultMotionText);
  EXPECT_EQ(json::write_compact(json::to_value(Motion{})),
            R"({"beat":false,"bounce":45,"bpm":120,"by_amount":true,"colors":"brand","custom_color":"#ff5aa5",)"
            R"("direction":"auto","flash":true,"idle":"none","impact_sounds":false,"particles":"auto",)"
            R"("position":"mc","recipe":null,"shake":true,"speed":100,"stagger":34,"vignette":true,)"
            R"("zoom_punch":true})");
  Motion m;
  m.recipe = MotionRecipe::Storm;
  m.position = MotionPosition::Tc;
  auto back = json::read_text<Motion>(json::write_text(m));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, m);
}

TEST(Sound, ReadsTheReferenceAsOptional) {
  struct Case {
    const char* input;
    Sound expected;
  };
  const Case cases[] = {
      {R"({"builtin":"none","volume":80})", {std::nullopt, BuiltinSound::None, 80}},
      {R"({"ref":null,"builtin":"chime","volume":255})", {std::nullopt, BuiltinSound::Chime, 255}},
      {R"({"volume":0,"builtin":"sparkle_classic","ref":"m1"})", {"m1", BuiltinSound::SparkleClassic, 0}},
      {R"([null,"wink",100])", {std::nullopt, BuiltinSound::Wink, 100}},
      {R"(["m2","none",5])", {"m2", BuiltinSound::None, 5}},
  };
  for (const auto& c : cases) {
    for (From from : kAllReaders) {
      auto r = read_as<Sound>(from, c.input);
      ASSERT_TRUE(r) << name_of(from) << " " << c.input << ": " << r.error().text();
      EXPECT_EQ(*r, c.expected) << name_of(from) << " " << c.input;
    }
  }
}

TEST(Sound, RefusesMissingMembersAndWrongValues) {
  struct Case {
    const char* input;
    const char* text;
    const char* tree;
    const char* content = nullptr;
  };
  const Case cases[] = {
      {R"({"ref":"m1","volume":80})", "missing field `builtin`", "missing field `builtin`"},
      {R"({"ref":"m1","builtin":"none"})", "missing field `volume`", "missing field `volume`"},
      {R"({"builtin":"none","Volume":80})", "missing field `volume`", "missing field `volume`"},
      {R"({"builtin":"none","volume":256})", "invalid value: integer `256`, expected u8",
       "invalid value: integer `256`, expected u8"},
      {R"({"builtin":"none","volume":-1})", "invalid value: integer `-1`, expected u8",
       "invalid value: integer `-1`, expected u8"},
      {R"({"builtin":"none","volume":70.5})", "invalid type: floating point `70.5`, expected u8",
       "invalid type: floating point `70.5`, expected u8"},
      {R"({"builtin":"none","volume":1,"ref":5})", "invalid type: integer `5`, expected a string",
       "invalid type: integer `5`, expected a string"},
      // `ref` counts as given, so a short array fails at `builtin` or `volume`.
      {"[]", "invalid length 1, expected struct Sound with 3 elements",
       "invalid length 1, expected struct Sound with 3 elements"},
      {"[null]", "invalid length 1, expected struct Sound with 3 elements",
       "invalid length 1, expected struct Sound with 3 elements"},
      {R"([null,"none"])", "invalid length 2, expected struct Sound with 3 elements",
       "invalid length 2, expected struct Sound with 3 elements"},
      {R"([null,"none",1,2])", "trailing characters", "invalid length 4, expected fewer elements in array",
       "invalid length 4, expected 3 elements in sequence"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(error_of<Sound>(From::Text, c.input), c.text) << c.input;
    EXPECT_EQ(error_of<Sound>(From::Value, c.input), c.tree) << c.input;
    EXPECT_EQ(error_of<Sound>(From::Content, c.input), c.content ? c.content : c.tree) << c.input;
  }
}

TEST(Sound, WritesAMissingReferenceAsNull) {
  const Sound s{std::nullopt, BuiltinSound::None, 80};
  EXPECT_EQ(json::write_text(s), R"({"ref":null,"builtin":"none","volume":80})");
  EXPECT_EQ(json::write_compact(json::to_value(s)), R"({"builtin":"none","ref":null,"volume":80})");
  const Sound chime{"lib-7", BuiltinSound::Chime, 100};
  EXPECT_EQ(json::write_text(chime), R"({"ref":"lib-7","builtin":"chime","volume":100})");
  for (const Sound& x : {s, chime}) {
    auto back = json::read_text<Sound>(json::write_text(x));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, x);
  }
}

}  // namespace
}  // namespace qv::looks
