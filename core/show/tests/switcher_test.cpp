// The scene switcher settings: event rules, game scenes, the whole `studio_scenes`
// record, and the moments settings.
#include <gtest/gtest.h>

#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/show/moments_config.hpp"
#include "qv/core/show/scenes_config.hpp"
#include "qv/core/show/switcher_rules.hpp"
#include "qv/json/parse.hpp"

namespace qv::show {
namespace {

using qv::testkit::revalue;
using qv::testkit::rewrite;
using qv::testkit::rewrite_value;

struct Case {
  std::string input;
  std::string expected;
};

using Rules = std::vector<EventRule>;
using Games = std::vector<GameScene>;

TEST(EventRules, ReadAndWriteBack) {
  const Case cases[] = {
      {R"([{"when":"raid","min":0,"scene":"Raid","seconds":20}])",
       R"([{"when":"raid","min":0,"scene":"Raid","seconds":20}])"},
      {R"([{"when":"gift","seconds":15,"source":"Confetti"}])", R"([{"when":"gift","min":0,"source":"Confetti","seconds":15}])"},
      {R"([{"when":"raid","seconds":30}])", R"([{"when":"raid","min":0,"seconds":30}])"},
      {R"([{"when":"raid","scene":null,"seconds":30}])", R"([{"when":"raid","min":0,"seconds":30}])"},
      {R"([["money",100,null,"Coins",30]])", R"([{"when":"money","min":100,"source":"Coins","seconds":30}])"},
      {R"([["sub",0,"A","B",0]])", R"([{"when":"sub","min":0,"scene":"A","source":"B","seconds":0}])"},
      {R"([{"when":{"follow":null},"seconds":5000,"Seconds":1,"x":{"y":[1]}}])", R"([{"when":"follow","min":0,"seconds":5000}])"},
      {R"([])", R"([])"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rewrite<Rules>(c.input), c.expected) << c.input;
    EXPECT_EQ(rewrite_value<Rules>(c.input), c.expected) << c.input;
  }
}

TEST(EventRules, RefuseWhatDoesNotFit) {
  const Case text_cases[] = {
      {R"([{"when":"raid","scene":"Raid"}])", "[0]: missing field `seconds` at line 1 column 31"},
      {R"([{"min":5,"seconds":5}])", "[0]: missing field `when` at line 1 column 22"},
      {R"([["money"]])", "[0]: invalid length 4, expected struct EventRule with 5 elements at line 1 column 10"},
      {R"([[]])", "[0]: invalid length 0, expected struct EventRule with 5 elements at line 1 column 3"},
      {R"([["money",1,null,null,2,3]])", "[0]: trailing characters at line 1 column 25"},
      {R"([{"when":"Follow","seconds":1}])",
       "[0].when: unknown variant `Follow`, expected one of `follow`, `sub`, `gift`, `raid`, `money` at line 1 column 17"},
      {R"([{"when":"tip","seconds":1}])",
       "[0].when: unknown variant `tip`, expected one of `follow`, `sub`, `gift`, `raid`, `money` at line 1 column 14"},
      {R"([{"when":null,"seconds":1}])", "[0].when: expected value at line 1 column 10"},
      {R"([{"when":"sub","seconds":20.0}])",
       "[0].seconds: invalid type: floating point `20.0`, expected u32 at line 1 column 29"},
      {R"([{"when":"sub","seconds":-1}])", "[0].seconds: invalid value: integer `-1`, expected u32 at line 1 column 27"},
      {R"([{"when":"sub","min":4294967296,"seconds":1}])",
       "[0].min: invalid value: integer `4294967296`, expected u32 at line 1 column 31"},
      {R"([{"when":"sub","seconds":1,"seconds":2}])", "[0]: duplicate field `seconds` at line 1 column 36"},
      {R"([{"when":"sub","scene":1,"seconds":1}])", "[0].scene: invalid type: integer `1`, expected a string at line 1 column 24"},
      {R"([{"when":"sub","min":null,"seconds":1}])", "[0].min: invalid type: null, expected u32 at line 1 column 25"},
      {R"([7])", "[0]: invalid type: integer `7`, expected struct EventRule at line 1 column 2"},
      {R"({})", "invalid type: map, expected a sequence at line 1 column 1"},
      {R"(null)", "invalid type: null, expected a sequence at line 1 column 4"},
  };
  for (const Case& c : text_cases) {
    auto r = read_event_rules(std::string_view(c.input));
    ASSERT_FALSE(r) << c.input;
    EXPECT_EQ(r.error().text_with_path(), c.expected) << c.input;
  }
  const Case value_cases[] = {
      {R"([["money"]])", "invalid length 4, expected struct EventRule with 5 elements"},
      {R"([["money",1,null,null,2,3]])", "invalid length 6, expected fewer elements in array"},
      {R"([{"when":null,"seconds":1}])", "invalid type: null, expected string or map"},
      {R"({})", "invalid type: map, expected a sequence"},
  };
  for (const Case& c : value_cases) {
    auto r = read_event_rules(*json::parse(c.input));
    ASSERT_FALSE(r) << c.input;
    EXPECT_EQ(r.error().text(), c.expected) << c.input;
  }
}

TEST(GameScenes, ReadAndRefuse) {
  const Case cases[] = {
      {R"([{"app":"game.exe","scene":"Game","extra":1},["b","B"]])",
       R"([{"app":"game.exe","scene":"Game"},{"app":"b","scene":"B"}])"},
      {R"([{"app":"game.exe"}])", "error: [0]: missing field `scene` at line 1 column 19"},
      {R"([{"scene":"x"}])", "error: [0]: missing field `app` at line 1 column 14"},
      {R"([["a","b","c"]])", "error: [0]: trailing characters at line 1 column 11"},
      {R"([["a"]])", "error: [0]: invalid length 1, expected struct GameScene with 2 elements at line 1 column 6"},
      {R"([{"app":null,"scene":"x"}])", "error: [0].app: invalid type: null, expected a string at line 1 column 12"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite<Games>(c.input), c.expected) << c.input;
  auto r = read_game_scenes(*json::parse(R"([["a","b","c"]])"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), "invalid length 3, expected fewer elements in array");
}

TEST(SwitcherLists, MemberWriters) {
  const Rules rules{{EventRuleWhen::Money, 500, std::nullopt, std::nullopt, 10},
                    {EventRuleWhen::Follow, 0, std::nullopt, "Src", 5}};
  const Games games{{"g", "G"}};
  std::string out;
  json::Writer w(out);
  w.begin_object();
  json_write_field_game_scenes(w, games);
  json_write_field_event_rules(w, rules);
  json_write_field_event_rules(w, {});
  w.end_object();
  EXPECT_EQ(out, R"({"game_scenes":[{"app":"g","scene":"G"}],"event_rules":[{"when":"money","min":500,"seconds":10},)"
                 R"({"when":"follow","min":0,"source":"Src","seconds":5}],"event_rules":[]})");

  json::Object o{{"event_rules", json::Value("old")}};
  json_map_put_event_rules(o, rules);
  json_map_put_game_scenes(o, games);
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"event_rules":[{"min":500,"seconds":10,"when":"money"},{"min":0,"seconds":5,"source":"Src","when":"follow"}],)"
            R"("game_scenes":[{"app":"g","scene":"G"}]})");
}

constexpr const char* kDefaultScenesText =
    R"({"chat_enabled":false,"chat_allowed":[],"hotkeys":[],"brb_scene":null,"brb_on_ads":false,)"
    R"("brb_when_black":false,"brb_mute":[],"clip_command":true,"clip_on_big_moments":false,)"
    R"("vertical_clips":false,"vertical_fill":false,"away_minutes":0,"clip_by_voice":false,)"
    R"("clip_captions":false,"voice_commands":false,"keep_transcript":false,"game_scenes":[],"event_rules":[]})";

TEST(ScenesConfig, ReadsWithDefaults) {
  const Case cases[] = {
      {"{}", kDefaultScenesText},
      {"[]", kDefaultScenesText},
      {R"({"brb_scene":null,"theme":"dark"})", kDefaultScenesText},
      {"[true]", R"({"chat_enabled":true,)" + std::string(kDefaultScenesText).substr(22)},
      {R"({"clip_command":false})",
       R"({"chat_enabled":false,"chat_allowed":[],"hotkeys":[],"brb_scene":null,"brb_on_ads":false,)"
       R"("brb_when_black":false,"brb_mute":[],"clip_command":false,"clip_on_big_moments":false,)"
       R"("vertical_clips":false,"vertical_fill":false,"away_minutes":0,"clip_by_voice":false,)"
       R"("clip_captions":false,"voice_commands":false,"keep_transcript":false,"game_scenes":[],"event_rules":[]})"},
      {R"({"brb_scene":"BRB","hotkeys":["A","B"],"away_minutes":4294967295,"event_rules":[["raid",10,"R",null,30]],"game_scenes":[["g","G"]]})",
       R"({"chat_enabled":false,"chat_allowed":[],"hotkeys":["A","B"],"brb_scene":"BRB","brb_on_ads":false,)"
       R"("brb_when_black":false,"brb_mute":[],"clip_command":true,"clip_on_big_moments":false,)"
       R"("vertical_clips":false,"vertical_fill":false,"away_minutes":4294967295,"clip_by_voice":false,)"
       R"("clip_captions":false,"voice_commands":false,"keep_transcript":false,"game_scenes":[{"app":"g","scene":"G"}],)"
       R"("event_rules":[{"when":"raid","min":10,"scene":"R","seconds":30}]})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rewrite<ScenesConfig>(c.input), c.expected) << c.input;
    EXPECT_EQ(rewrite_value<ScenesConfig>(c.input), c.expected) << c.input;
  }
}

TEST(ScenesConfig, RefusesWhatDoesNotFit) {
  const Case cases[] = {
      {R"({"brb_on_ads":null})", "invalid type: null, expected a boolean"},
      {R"({"away_minutes":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"hotkeys":["a",1]})", "invalid type: integer `1`, expected a string"},
      {R"({"event_rules":[{"when":"raid"}]})", "missing field `seconds`"},
      {"[false,[],[],null,false,false,[],true,false,false,false,0,false,false,false,false,[],[],1]",
       "invalid length 19, expected fewer elements in array"},
      {"5", "invalid type: integer `5`, expected struct ScenesConfig"},
  };
  // Value trees carry no path: the words alone.
  for (const Case& c : cases) {
    auto r = scenes_config_from_value(*json::parse(c.input));
    ASSERT_FALSE(r) << c.input;
    EXPECT_EQ(r.error().text_with_path(), c.expected) << c.input;
  }
}

TEST(ScenesConfig, ValueFormIsSorted) {
  const std::string text = json::write_compact(serialize_rig_settings(ScenesConfig{}));
  EXPECT_EQ(text.rfind(R"({"away_minutes":0,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("brb_scene":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("clip_command":true)"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 23), R"("voice_commands":false})");
  EXPECT_EQ(json::to_value(ScenesConfig{}).as_object()->size(), 18u);
}

TEST(MomentsConfig, ReadsWritesAndRefuses) {
  const std::string defaults =
      R"({"big_tip":500,"big_gift_value":500,"big_sub_gift":5,"raid_viewers":1,"first_chatters":true,)"
      R"("sound":"chime","volume":70,"markers":true,"spike_factor":3,"spike_min":15,"twitch_markers":false,"youtube_chapters":false})";
  const Case cases[] = {
      {"{}", defaults},
      {"[]", defaults},
      {R"({"big_tip":-5,"sound":"  anything \u00e9"})",
       R"({"big_tip":-5,"big_gift_value":500,"big_sub_gift":5,"raid_viewers":1,"first_chatters":true,)"
       R"("sound":"  anything é","volume":70,"markers":true,"spike_factor":3,"spike_min":15,"twitch_markers":false,"youtube_chapters":false})"},
      {R"({"volume":300})", "error: invalid value: integer `300`, expected u8"},
      {R"({"volume":256})", "error: invalid value: integer `256`, expected u8"},
      {R"({"big_gift_value":-1})", "error: invalid value: integer `-1`, expected u64"},
      {R"({"sound":null})", "error: invalid type: null, expected a string"},
      {R"("x")", R"(error: invalid type: string "x", expected struct MomentsConfig)"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite_value<MomentsConfig>(c.input), c.expected) << c.input;

  const std::string text = json::write_compact(serialize_moments_config(MomentsConfig{}));
  EXPECT_EQ(text.rfind(R"({"big_gift_value":500,)", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 25), R"("youtube_chapters":false})");
  auto back = moments_config_from_value(serialize_moments_config(MomentsConfig{}));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, MomentsConfig{});
}

}  // namespace
}  // namespace qv::show
