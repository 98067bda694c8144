// The whole look with its media, offsets and reading-aloud parts: defaults, refusals,
// the three written forms and the single-member writers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/looks/alert_look.hpp"
#include "qv/core/looks/look_members.hpp"
#include "qv/json/write.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_as.hpp"

namespace qv::looks {
namespace {

using testing::error_of;
using testing::From;
using testing::kAllReaders;
using testing::name_of;
using testing::read_as;

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

AlertLook full_look() {
  AlertLook l;
  l.frame = LookFrame::Neon;
  l.layout = LookLayout::Custom;
  l.media = {MediaKind::Video, "lib-1", "lib-1-mac"};
  l.media_size = 160;
  l.offsets = {-12, 4, 0, 2147483647};
  l.title = "{name} followed!";
  l.body = "{message}";
  l.font = {"Bangers", FontSource::Google, 48, 800, true, false, -0.015f};
  l.colors = {"#ffffff", "#ffd36b", "#101018", "#ff5aa5", "#000000"};
  l.plate = true;
  l.shadow = LookShadow::Glow;
  l.outline = 1.5f;
  l.anim = {AnimIn::Slam, AnimOut::Fade, AnimText::PopWave, AnimTextLoop::Halo, 600, 400, 250};
  l.motion = {MotionIdle::Breathe, MotionParticles::Confetti, ParticleColors::Custom, "#00ff00", 70, 130, 20,
              true, false, true, false, true, MotionPosition::Bc, MotionDirection::Left, true, true, 128,
              MotionRecipe::Heavy};
  l.sound = {std::nullopt, BuiltinSound::Glint, 70};
  l.duration_ms = 6000;
  l.tts = {true, 5.0};
  l.brand = BrandSpot::Divider;
  l.css = ".card{color:red}";
  return l;
}

// A look as the built-in catalogue stores it: no motion and none of the other defaulted members.
const std::vector<std::pair<std::string, std::string>> kMinimalMembers = {
    {"frame", R"("plate")"},
    {"layout", R"("above")"},
    {"media", R"({"kind":"emblem"})"},
    {"media_size", "120"},
    {"title", R"("{name}")"},
    {"font", R"({"family":"Inter","source":"bundled","size":32,"weight":700})"},
    {"colors", R"({"text":"#fff","highlight":"#ff0","plate":"#000","accent":"#f0f","outline":"#000"})"},
    {"plate", "true"},
    {"shadow", R"("soft")"},
    {"anim", R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350})"},
    {"sound", R"({"builtin":"chime","volume":80})"},
    {"duration_ms", "5000"},
};

// The minimal look with members replaced or added (nullopt takes a member out).
std::string look_text(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes = {}) {
  auto members = kMinimalMembers;
  std::vector<std::pair<std::string, std::string>> extra;
  for (const auto& [key, value] : changes) {
    bool found = false;
    for (auto it = members.begin(); it != members.end(); ++it) {
      if (it->first != key) continue;
      found = true;
      if (value) {
        it->second = *value;
      } else {
        members.erase(it);
      }
      break;
    }
    if (!found && value) extra.emplace_back(key, *value);
  }
  members.insert(members.end(), extra.begin(), extra.end());
  std::string out = "{";
  for (const auto& [key, value] : members) {
    if (out.size() > 1) out += ",";
    out += "\"" + key + "\":" + value;
  }
  return out + "}";
}

AlertLook minimal_look() {
  AlertLook l;
  l.frame = LookFrame::Plate;
  l.layout = LookLayout::Above;
  l.media = {MediaKind::Emblem, std::nullopt, std::nullopt};
  l.media_size = 120;
  l.title = "{name}";
  l.font = {"Inter", FontSource::Bundled, 32, 700, false, false, 0.0f};
  l.colors = {"#fff", "#ff0", "#000", "#f0f", "#000"};
  l.plate = true;
  l.shadow = LookShadow::Soft;
  l.anim = {AnimIn::Fade, AnimOut::Fade, AnimText::None, AnimTextLoop::None, 400, 350, 0};
  l.sound = {std::nullopt, BuiltinSound::Chime, 80};
  l.duration_ms = 5000;
  return l;
}

TEST(AlertLook, PrettyFixtureReadsAndWritesBackByteForByte) {
  const std::string pretty = fixture("look_full_pretty.json");
  ASSERT_FALSE(pretty.empty());
  for (From from : kAllReaders) {
    auto r = read_as<AlertLook>(from, pretty);
    ASSERT_TRUE(r) << name_of(from) << ": " << r.error().text();
    EXPECT_EQ(*r, full_look()) << name_of(from);
  }
  EXPECT_EQ(json::write_text(full_look(), {.layout = json::Layout::Pretty}), pretty);
  QV_EXPECT_JSON_EQ(json::write_text(full_look()), pretty);
}

TEST(AlertLook, ValueTreeSortsEveryLevelAndWidensFloats) {
  const std::string sorted = fixture("look_full_sorted.json");
  ASSERT_FALSE(sorted.empty());
  EXPECT_EQ(json::write_compact(json::to_value(full_look())), sorted);
  auto back = json::read_text<AlertLook>(sorted);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, full_look());
}

TEST(AlertLook, MissingDefaultedMembersReadAsTheirDefaultsAndAreWrittenBack) {
  for (From from : kAllReaders) {
    auto r = read_as<AlertLook>(from, look_text());
    ASSERT_TRUE(r) << name_of(from) << ": " << r.error().text();
    EXPECT_EQ(*r, minimal_look()) << name_of(from);
    EXPECT_EQ(r->motion, Motion{});
  }
  EXPECT_EQ(json::write_text(minimal_look()),
            R"({"frame":"plate","layout":"above","media":{"kind":"emblem","ref":null},"media_size":120,)"
            R"("offsets":{"text_x":0,"text_y":0,"media_x":0,"media_y":0},"title":"{name}","body":"",)"
            R"("font":{"family":"Inter","source":"bundled","size":32,"weight":700,"uppercase":false,)"
            R"("italic":false,"letter_spacing":0.0},)"
            R"("colors":{"text":"#fff","highlight":"#ff0","plate":"#000","accent":"#f0f","outline":"#000"},)"
            R"("plate":true,"shadow":"soft","outline":0.0,)"
            R"("anim":{"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350,"text_delay_ms":0},)"
            R"("motion":{"idle":"none","particles":"auto","colors":"brand","custom_color":"#ff5aa5","bounce":45,)"
            R"("speed":100,"stagger":34,"shake":true,"flash":true,"vignette":true,"zoom_punch":true,)"
            R"("by_amount":true,"position":"mc","direction":"auto","impact_sounds":false,"beat":false,)"
            R"("bpm":120,"recipe":null},"sound":{"ref":null,"builtin":"chime","volume":80},"duration_ms":5000,)"
            R"("tts":{"enabled":false,"min_amount":0.0},"brand":"corner","css":""})");
}

TEST(AlertLook, ReadsMembersByTheirOwnRules) {
  struct Case {
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;
    void (*change)(AlertLook&);
  };
  const Case cases[] = {
      {{{"outline", "2"}}, [](AlertLook& l) { l.outline = 2.0f; }},
      {{{"outline", "1.5"}}, [](AlertLook& l) { l.outline = 1.5f; }},
      {{{"outline", "0.1"}}, [](AlertLook& l) { l.outline = 0.1f; }},
      {{{"media_size", "0"}, {"duration_ms", "4294967295"}},
       [](AlertLook& l) {
         l.media_size = 0;
         l.duration_ms = 4294967295u;
       }},
      {{{"frame", R"({"none":null})"}}, [](AlertLook& l) { l.frame = LookFrame::None; }},
      {{{"sound", R"({"builtin":"sparkle_classic","volume":255,"ref":null})"}},
       [](AlertLook& l) { l.sound.builtin = BuiltinSound::SparkleClassic, l.sound.volume = 255; }},
      {{{"media", R"({"kind":"video","ref":null,"alt_ref":null})"}},
       [](AlertLook& l) { l.media.kind = MediaKind::Video; }},
      {{{"media", R"(["image","asset:cat.png"])"}},
       [](AlertLook& l) { l.media = {MediaKind::Image, "asset:cat.png", std::nullopt}; }},
      {{{"offsets", "[-400,400,-2147483648,0]"}}, [](AlertLook& l) { l.offsets = {-400, 400, -2147483647 - 1, 0}; }},
      {{{"tts", R"({"enabled":true,"min_amount":5})"}}, [](AlertLook& l) { l.tts = {true, 5.0}; }},
      {{{"tts", "[true,2.5]"}}, [](AlertLook& l) { l.tts = {true, 2.5}; }},
      {{{"motion", "{}"}, {"brand", R"("edge")"}, {"css", R"("a\"b")"}},
       [](AlertLook& l) {
         l.brand = BrandSpot::Edge;
         l.css = "a\"b";
       }},
      // Unknown members are read past and then lost.
      {{{"extra", R"({"deep":[1,{"x":null}]})"}, {"Frame", R"("neon")"}}, [](AlertLook&) {}},
  };
  for (const auto& c : cases) {
    AlertLook expected = minimal_look();
    c.change(expected);
    const std::string input = look_text(c.changes);
    for (From from : kAllReaders) {
      auto r = read_as<AlertLook>(from, input);
      ASSERT_TRUE(r) << name_of(from) << " " << input << ": " << r.error().text();
      EXPECT_EQ(*r, expected) << name_of(from) << " " << input;
    }
    auto again = json::read_text<AlertLook>(json::write_text(expected));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, expected) << input;
  }
}

TEST(AlertLook, RefusesNullsWrongValuesAndMissingMembers) {
  using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
  struct Case {
    Changes changes;
    const char* text;
    const char* tree;  // value tree and buffered content, unless content says otherwise
    const char* content = nullptr;
  };
  const Case cases[] = {
      {{{"offsets", "null"}}, "invalid type: null, expected struct Offsets",
       "invalid type: null, expected struct Offsets"},
      {{{"body", "null"}}, "invalid type: null, expected a string", "invalid type: null, expected a string"},
      {{{"outline", "null"}}, "invalid type: null, expected f32", "invalid type: null, expected f32"},
      {{{"motion", "null"}}, "invalid type: null, expected struct Motion", "invalid type: null, expected struct Motion"},
      {{{"tts", "null"}}, "invalid type: null, expected struct Tts", "invalid type: null, expected struct Tts"},
      {{{"brand", "null"}}, "expected value", "invalid type: null, expected string or map"},
      {{{"css", "null"}}, "invalid type: null, expected a string", "invalid type: null, expected a string"},
      {{{"media_size", "150.0"}}, "invalid type: floating point `150.0`, expected u32",
       "invalid type: floating point `150.0`, expected u32"},
      {{{"media_size", "-1"}}, "invalid value: integer `-1`, expected u32", "invalid value: integer `-1`, expected u32"},
      {{{"media_size", "4294967296"}}, "invalid value: integer `4294967296`, expected u32",
       "invalid value: integer `4294967296`, expected u32"},
      {{{"outline", R"("2")"}}, "invalid type: string \"2\", expected f32", "invalid type: string \"2\", expected f32"},
      {{{"plate", "1"}}, "invalid type: integer `1`, expected a boolean",
       "invalid type: integer `1`, expected a boolean"},
      {{{"frame", R"("Neon")"}},
       "unknown variant `Neon`, expected one of `plate`, `neon`, `comic`, `glass`, `pixel`, `banner`, `pill`, `none`",
       "unknown variant `Neon`, expected one of `plate`, `neon`, `comic`, `glass`, `pixel`, `banner`, `pill`, `none`"},
      {{{"layout", R"("center")"}},
       "unknown variant `center`, expected one of `above`, `left`, `right`, `over`, `text`, `custom`",
       "unknown variant `center`, expected one of `above`, `left`, `right`, `over`, `text`, `custom`"},
      {{{"shadow", R"("drop")"}}, "unknown variant `drop`, expected one of `none`, `soft`, `hard`, `glow`",
       "unknown variant `drop`, expected one of `none`, `soft`, `hard`, `glow`"},
      {{{"brand", R"("logo")"}},
       "unknown variant `logo`, expected one of `corner`, `divider`, `watermark`, `notch`, `badge`, `edge`",
       "unknown variant `logo`, expected one of `corner`, `divider`, `watermark`, `notch`, `badge`, `edge`"},
      {{{"frame", std::nullopt}, {"Frame", R"("neon")"}}, "missing field `frame`", "missing field `frame`"},
      {{{"frame", std::nullopt}, {"duration_ms", std::nullopt}}, "missing field `frame`", "missing field `frame`"},
      {{{"title", std::nullopt}, {"font", std::nullopt}}, "missing field `title`", "missing field `title`"},
      {{{"font", std::nullopt}}, "missing field `font`", "missing field `font`"},
      {{{"duration_ms", std::nullopt}}, "missing field `duration_ms`", "missing field `duration_ms`"},
      {{{"media", "{}"}}, "missing field `kind`", "missing field `kind`"},
      {{{"media", "[]"}}, "invalid length 0, expected struct MediaSlot with 3 elements",
       "invalid length 0, expected struct MediaSlot with 3 elements"},
      {{{"media", R"({"kind":"video","ref":5})"}}, "invalid type: integer `5`, expected a string",
       "invalid type: integer `5`, expected a string"},
      {{{"media", R"({"kind":"logo"})"}},
       "unknown variant `logo`, expected one of `none`, `emblem`, `image`, `video`",
       "unknown variant `logo`, expected one of `none`, `emblem`, `image`, `video`"},
      {{{"media", "null"}}, "invalid type: null, expected struct MediaSlot",
       "invalid type: null, expected struct MediaSlot"},
      {{{"offsets", R"({"text_x":1,"text_y":2,"media_x":3})"}}, "missing field `media_y`", "missing field `media_y`"},
      {{{"offsets", "{}"}}, "missing field `text_x`", "missing field `text_x`"},
      {{{"offsets", "[1,2,3]"}}, "invalid length 3, expected struct Offsets with 4 elements",
       "invalid length 3, expected struct Offsets with 4 elements"},
      {{{"offsets", R"({"text_x":2147483648,"text_y":0,"media_x":0,"media_y":0})"}},
       "invalid value: integer `2147483648`, expected i32", "invalid value: integer `2147483648`, expected i32"},
      {{{"tts", R"({"enabled":true})"}}, "missing field `min_amount`", "missing field `min_amount`"},
      {{{"tts", R"({"min_amount":1})"}}, "missing field `enabled`", "missing field `enabled`"},
      {{{"tts", "[true]"}}, "invalid length 1, expected struct Tts with 2 elements",
       "invalid length 1, expected struct Tts with 2 elements"},
      {{{"tts", R"("yes")"}}, "invalid type: string \"yes\", expected struct Tts",
       "invalid type: string \"yes\", expected struct Tts"},
      {{{"tts", R"({"enabled":true,"min_amount":"5"})"}}, "invalid type: string \"5\", expected f64",
       "invalid type: string \"5\", expected f64"},
      {{{"motion", R"({"bounce":300})"}}, "invalid value: integer `300`, expected u8",
       "invalid value: integer `300`, expected u8"},
      {{{"anim", "{}"}}, "missing field `in`", "missing field `in`"},
      // A value tree already kept the last of two equal keys.
      {{{"title", R"("a","title":"a")"}}, "duplicate field `title`", "", "duplicate field `title`"},
  };
  for (const auto& c : cases) {
    const std::string input = look_text(c.changes);
    EXPECT_EQ(error_of<AlertLook>(From::Text, input), c.text) << input;
    EXPECT_EQ(error_of<AlertLook>(From::Value, input), c.tree) << input;
    EXPECT_EQ(error_of<AlertLook>(From::Content, input), c.content ? c.content : c.tree) << input;
  }
}

TEST(AlertLook, TextErrorsNameThePathAndPosition) {
  auto r = json::read_text<AlertLook>(look_text({{"motion", R"({"bounce":300})"}}));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().path_text(), "motion.bounce");
  EXPECT_EQ(r.error().text_with_path().rfind("motion.bounce: invalid value: integer `300`, expected u8 at line 1 column ", 0),
            0u)
      << r.error().text_with_path();
  r = json::read_text<AlertLook>(look_text({{"offsets", R"({"text_x":1})"}}));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().path_text(), "offsets");
}

TEST(AlertLook, ArrayFormNeedsTheFirstSixteenValues) {
  const std::string head =
      R"(["plate","above",{"kind":"emblem"},120,{"text_x":0,"text_y":0,"media_x":0,"media_y":0},"{name}","",)"
      R"({"family":"Inter","source":"bundled","size":32,"weight":700},)"
      R"({"text":"#fff","highlight":"#ff0","plate":"#000","accent":"#f0f","outline":"#000"},true,"soft",0,)"
      R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350},{},{"builtin":"chime","volume":80})";
  const std::string sixteen = head + ",5000]";
  const std::string fifteen = head + "]";
  const std::string nineteen = head + R"(,5000,{"enabled":false,"min_amount":0},"corner",""])";
  const std::string twenty = head + R"(,5000,{"enabled":false,"min_amount":0},"corner","",1])";
  for (From from : kAllReaders) {
    for (const std::string* input : {&sixteen, &nineteen}) {
      auto r = read_as<AlertLook>(from, *input);
      ASSERT_TRUE(r) << name_of(from) << ": " << r.error().text();
      EXPECT_EQ(*r, minimal_look()) << name_of(from);
    }
    EXPECT_EQ(error_of<AlertLook>(from, fifteen), "invalid length 15, expected struct AlertLook with 19 elements");
  }
  EXPECT_EQ(error_of<AlertLook>(From::Text, twenty), "trailing characters");
  EXPECT_EQ(error_of<AlertLook>(From::Value, twenty), "invalid length 20, expected fewer elements in array");
  EXPECT_EQ(error_of<AlertLook>(From::Content, twenty), "invalid length 20, expected 19 elements in sequence");
}

TEST(AlertLook, WritesOnlyWhatCanBeReadBackExceptNonFiniteFloats) {
  AlertLook l = minimal_look();
  l.outline = 0.1f;
  l.offsets = {-5, -6, -7, -8};
  EXPECT_EQ(json::write_compact(*json::to_value(l).find("outline")), "0.10000000149011612");
  EXPECT_NE(json::write_text(l).find(R"("outline":0.1,)"), std::string::npos);
  EXPECT_NE(json::write_text(l).find(R"("offsets":{"text_x":-5,"text_y":-6,"media_x":-7,"media_y":-8})"),
            std::string::npos);
  for (const std::string& text : {json::write_text(l), json::write_compact(json::to_value(l))}) {
    auto back = json::read_text<AlertLook>(text);
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(*back, l);
  }

  l.media = {MediaKind::Video, "a", std::nullopt};
  EXPECT_NE(json::write_text(l).find(R"("media":{"kind":"video","ref":"a"},)"), std::string::npos);
  EXPECT_EQ(json::write_compact(*json::to_value(l).find("media")), R"({"kind":"video","ref":"a"})");

  // Not-finite floats are written as null, which no reader takes back.
  l.outline = std::numeric_limits<float>::quiet_NaN();
  l.tts.min_amount = std::numeric_limits<double>::infinity();
  l.font.letter_spacing = -std::numeric_limits<float>::infinity();
  const std::string text = json::write_text(l);
  EXPECT_NE(text.find(R"("outline":null,)"), std::string::npos);
  EXPECT_NE(text.find(R"("tts":{"enabled":false,"min_amount":null})"), std::string::npos);
  EXPECT_NE(text.find(R"("letter_spacing":null})"), std::string::npos);
  EXPECT_EQ(error_of<AlertLook>(From::Text, text), "invalid type: null, expected f32");
}

TEST(LookMembers, ValueTreeMembersMatchTheWholeLookAndReplaceWhatWasThere) {
  const AlertLook look = full_look();
  const json::Value whole = json::to_value(look);
  json::Object built;
  built.emplace("tts", json::Value("stale"));
  json_map_put_tts(built, look.tts);
  json_map_put_anim(built, look.anim);
  json_map_put_sound(built, look.sound);
  json_map_put_motion(built, look.motion);
  for (const char* name : {"tts", "anim", "sound", "motion"}) {
    ASSERT_TRUE(built.contains(name));
    EXPECT_EQ(built.at(name), *whole.find(name)) << name;
  }
  EXPECT_EQ(json::write_compact(built.at("sound")), R"({"builtin":"glint","ref":null,"volume":70})");
  json::Object motion;
  json_map_put_position(motion, MotionPosition::Tl);
  EXPECT_EQ(json::write_compact(json::Value(motion)), R"({"position":"tl"})");
}

TEST(LookMembers, TextMembersWriteInPlace) {
  struct Case {
    void (*write)(json::Writer&);
    const char* expected;
  };
  const Case cases[] = {
      {[](json::Writer& w) { json_write_field_sound(w, {std::nullopt, BuiltinSound::None, 0}); },
       R"({"sound":{"ref":null,"builtin":"none","volume":0}})"},
      {[](json::Writer& w) { json_write_field_tts(w, {true, 2.0}); }, R"({"tts":{"enabled":true,"min_amount":2.0}})"},
      {[](json::Writer& w) {
         json_write_field_shadow(w, LookShadow::Hard);
         json_write_field_brand(w, BrandSpot::Notch);
       },
       R"({"shadow":"hard","brand":"notch"})"},
      {[](json::Writer& w) { json_write_field_anim(w, Anim{}); },
       R"({"anim":{"in":"none","out":"none","text":"none","in_ms":0,"out_ms":0,"text_delay_ms":0}})"},
      {[](json::Writer& w) { json_write_field_opt_anim(w, std::nullopt); }, R"({"anim":null})"},
      {[](json::Writer& w) {
         json_write_field_opt_anim(w, Anim{AnimIn::Pop, AnimOut::Zip, AnimText::Type, AnimTextLoop::Tada, 1, 2, 3});
       },
       R"({"anim":{"in":"pop","out":"zip","text":"type","text_loop":"tada","in_ms":1,"out_ms":2,"text_delay_ms":3}})"},
      {[](json::Writer& w) { json_write_field_recipe(w, std::nullopt); }, R"({"recipe":null})"},
      {[](json::Writer& w) { json_write_field_recipe(w, MotionRecipe::Clean); }, R"({"recipe":"clean"})"},
  };
  for (const auto& c : cases) {
    std::string out;
    json::Writer w(out);
    w.begin_object();
    c.write(w);
    w.end_object();
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace qv::looks
