// Engine settings with the locale's currency, the show configuration, the music
// settings and the obs-websocket server status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/settings/engine_settings.hpp"
#include "qv/core/settings/music_config.hpp"
#include "qv/core/settings/obs_ws_status.hpp"
#include "qv/core/settings/show_config.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;
using qv::testkit::revalue;
using qv::testkit::rewrite;

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnv {
 public:
  LocaleEnv(const char* language, const char* lang) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_[index(name)] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(name);
    }
    if (language) setenv("LANGUAGE", language, 1);
    if (lang) setenv("LANG", lang, 1);
  }
  ~LocaleEnv() {
    for (const char* name : kNames) {
      const auto& v = saved_[index(name)];
      v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    }
  }
  LocaleEnv(const LocaleEnv&) = delete;
  LocaleEnv& operator=(const LocaleEnv&) = delete;

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  static std::size_t index(const char* name) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (std::string(kNames[i]) == name) return i;
    }
    return 0;
  }
  std::optional<std::string> saved_[4];
};

TEST(EngineSettings, CurrencyFollowsTheLocalesRegion) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "EUR"}, {"en-IN", "INR"},          {"en_US", "USD"},  {"en", "USD"},   {"", "USD"},
      {"C.UTF-8", "USD"},     {"sr_RS@latin", "USD"},    {"zh-Hans-CN", "USD"}, {"pt_br", "BRL"},
      {"en_GB@euro", "GBP"},  {"es-419-MX", "MXN"},      {"x-hant-jp", "JPY"},  {"nb_NO", "NOK"},
  };
  for (const auto& [locale, currency] : cases) {
    EXPECT_EQ(currency_for_locale(locale), currency) << locale;
  }
  {
    LocaleEnv env("de_AT:en_US", "en_IN.UTF-8");
    EXPECT_EQ(EngineSettings{}.currency, "EUR");
  }
  {
    LocaleEnv env(nullptr, "en_IN.UTF-8");
    EXPECT_EQ(EngineSettings{}.currency, "INR");
    auto r = json::read_text<EngineSettings>("{}");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->currency, "INR");
  }
  {
    LocaleEnv env(nullptr, nullptr);
    EXPECT_EQ(EngineSettings{}.currency, "USD");
  }
}

TEST(EngineSettings, ReadsAnyValueOfTheRightKind) {
  LocaleEnv env(nullptr, "en_US.UTF-8");
  const std::pair<std::string, std::string> cases[] = {
      {R"({"bot_enabled":false,"volume":[1,{"a":2}]})", "ok"},
      {R"({"keep_chat_days":0,"theme":"Dark","currency":"usd"})", "ok"},
      {R"({"keep_chat_days":4294967295})", "ok"},
      {R"({"keep_chat_days":30.0})", "keep_chat_days: invalid type: floating point `30.0`, expected u32 at line 1 column 22"},
      {R"({"keep_chat_days":"30"})", "keep_chat_days: invalid type: string \"30\", expected u32 at line 1 column 22"},
      {R"({"keep_chat_days":-1})", "keep_chat_days: invalid value: integer `-1`, expected u32 at line 1 column 20"},
      {R"({"keep_chat_days":4294967296})", "keep_chat_days: invalid value: integer `4294967296`, expected u32 at line 1 column 28"},
      {R"({"keep_chat_days":7.5})", "keep_chat_days: invalid type: floating point `7.5`, expected u32 at line 1 column 21"},
      {R"({"theme":null})", "theme: invalid type: null, expected a string at line 1 column 13"},
      {R"({"lan_access":true,"lan_access":true})", "duplicate field `lan_access` at line 1 column 31"},
      {"[7]", "ok"},
      {"[7,true,true,true,\"a\",\"a\",false,false,false,true,false,true,\"en\",\"USD\",\"public\",\"ask\",1]",
       "trailing characters at line 1 column 87"},
      {"\"x\"", "invalid type: string \"x\", expected struct EngineSettings at line 1 column 3"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(text_outcome<EngineSettings>(input), outcome) << input;

  auto two = json::read_text<EngineSettings>("[14,false]");
  ASSERT_TRUE(two);
  EngineSettings want;
  want.keep_chat_days = 14;
  want.test_alerts = false;
  EXPECT_EQ(*two, want);
}

TEST(EngineSettings, WritesAllSixteenMembers) {
  LocaleEnv env(nullptr, "hi_IN");
  const EngineSettings d;
  EXPECT_EQ(json::write_text(d),
            R"({"keep_chat_days":30,"test_alerts":true,"bot_enabled":true,"auto_ban_on_sight":true,"theme":"system",)"
            R"("reduced_motion":"system","low_motion_overlays":false,"lan_access":false,"api_keys_over_lan":false,)"
            R"("never_update_while_live":true,"launch_at_login":false,"close_to_tray":true,"language":"en",)"
            R"("currency":"INR","youtube_privacy":"public","crash_reports":"ask"})");
  EXPECT_EQ(json::write_compact(d.serialize()),
            R"({"api_keys_over_lan":false,"auto_ban_on_sight":true,"bot_enabled":true,"close_to_tray":true,)"
            R"("crash_reports":"ask","currency":"INR","keep_chat_days":30,"lan_access":false,"language":"en",)"
            R"("launch_at_login":false,"low_motion_overlays":false,"never_update_while_live":true,)"
            R"("reduced_motion":"system","test_alerts":true,"theme":"system","youtube_privacy":"public"})");
  auto back = json::read_value<EngineSettings>(d.serialize());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

TEST(EngineSettings, ValidateNamesTheFirstBrokenRule) {
  LocaleEnv env(nullptr, "en_US");
  struct Case {
    void (*change)(EngineSettings&);
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {[](EngineSettings&) {}, std::nullopt},
      {[](EngineSettings& s) { s.keep_chat_days = 0; }, "keep_chat_days: keep chat for 1 to 3650 days."},
      {[](EngineSettings& s) { s.keep_chat_days = 3651; }, "keep_chat_days: keep chat for 1 to 3650 days."},
      {[](EngineSettings& s) { s.theme = "Dark"; },
       "theme: use one of system, dark, light, graphite, slate, moonlight, forest, ember, obsidian, daylight, mist, "
       "linen, contrast."},
      {[](EngineSettings& s) { s.reduced_motion = "x"; }, "reduced_motion: use one of system, on, off."},
      {[](EngineSettings& s) { s.youtube_privacy = ""; }, "youtube_privacy: use one of public, unlisted, private."},
      {[](EngineSettings& s) { s.crash_reports = "Ask"; }, "crash_reports: use one of ask, always, never."},
      {[](EngineSettings& s) { s.currency = "usd"; }, "currency: a three-letter code like INR or USD."},
      {[](EngineSettings& s) { s.language = "e"; }, "language: a language tag like en or hi-IN."},
      {[](EngineSettings& s) { s.language = "hi_IN"; }, "language: a language tag like en or hi-IN."},
      {[](EngineSettings& s) { s.language = "hi-IN"; }, std::nullopt},
  };
  for (const Case& c : cases) {
    EngineSettings s;
    c.change(s);
    EXPECT_EQ(s.validate(), c.message) << (c.message ? *c.message : "valid");
  }
}

TEST(ShowConfig, ReadsDefaultsAndNestedRecords) {
  const std::string defaults =
      R"({"preset_id":null,"starting_scene":null,"countdown_s":0,"live_scene":null,"alerts_on":true,"discord":true,)"
      R"("bot_on":true,"replay_buffer":false,"start_stream":false,"ending_scene":null,"stop_stream":false,)"
      R"("stop_delay_s":30,"recap_message":"Thanks for hanging out! Big love to {thanks}. See you next stream.",)"
      R"("mic_sources":[],"cam_sources":[],"min_disk_gb":10,"platforms":[],)"
      R"("at_zero":{"switch":true,"unmute":false,"start_stream":false,"record":false,"chat":null,"marker":true},)"
      R"("watch":{"on":true,"mic_silent_s":120,"camera_black_s":10,"camera_frozen_s":30,"destination_down_s":30}})";
  EXPECT_EQ(json::write_text(ShowConfig{}), defaults);
  EXPECT_EQ(std::string(kDefaultRecapMessage).size(), 66U);
  EXPECT_EQ(rewrite<ShowConfig>("{}"), defaults);
  EXPECT_EQ(rewrite<ShowConfig>("[]"), defaults);
  EXPECT_EQ(rewrite<ShowConfig>(R"({"watch":{},"at_zero":[]})"), defaults);

  auto r = json::read_text<ShowConfig>(
      R"({"recap_message":null,"Preset_id":"x","at_zero":{"chat":"go!"},"platforms":["kick","twitch"],"skip":{"a":[]}})");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->recap_message.has_value());
  EXPECT_FALSE(r->preset_id.has_value());
  EXPECT_EQ(r->platforms, (std::vector<Platform>{Platform::Kick, Platform::Twitch}));
  AtZero at_zero;
  at_zero.chat = "go!";
  EXPECT_EQ(r->at_zero, at_zero);
  EXPECT_NE(json::write_text(*r).find(R"("recap_message":null)"), std::string::npos);

  auto two = json::read_text<ShowConfig>(R"(["p1","Intro"])");
  ASSERT_TRUE(two);
  ShowConfig want;
  want.preset_id = "p1";
  want.starting_scene = "Intro";
  EXPECT_EQ(*two, want);

  auto merged = show_config_from_value(show_config_to_value(*r));
  ASSERT_TRUE(merged);
  EXPECT_EQ(*merged, *r);
}

TEST(ShowConfig, RefusesWhatDoesNotFit) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"countdown_s":-1})", "countdown_s: invalid value: integer `-1`, expected u32 at line 1 column 17"},
      {R"({"countdown_s":1.5})", "countdown_s: invalid type: floating point `1.5`, expected u32 at line 1 column 18"},
      {R"({"countdown_s":1e2})", "countdown_s: invalid type: floating point `100.0`, expected u32 at line 1 column 18"},
      {R"({"countdown_s":4294967296})", "countdown_s: invalid value: integer `4294967296`, expected u32 at line 1 column 25"},
      {R"({"countdown_s":4294967295})", "ok"},
      {R"({"alerts_on":null})", "alerts_on: invalid type: null, expected a boolean at line 1 column 17"},
      {R"({"mic_sources":null})", "mic_sources: invalid type: null, expected a sequence at line 1 column 19"},
      {R"({"preset_id":"a","preset_id":"a"})", "duplicate field `preset_id` at line 1 column 28"},
      {R"({"platforms":["Twitch"]})",
       "platforms[0]: unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 22"},
      {R"({"at_zero":null})", "at_zero: invalid type: null, expected struct AtZero at line 1 column 15"},
      {R"({"at_zero":[true,true,true,true,null,true,true]})", "at_zero: trailing characters at line 1 column 43"},
      {R"({"watch":[true,1,2,3,4,5]})", "watch: trailing characters at line 1 column 24"},
      {"[null,null,0,null,true,true,true,false,false,null,false,30,null,[],[],10,[],{},{},1]",
       "trailing characters at line 1 column 83"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(text_outcome<ShowConfig>(input), outcome) << input;
  EXPECT_EQ(value_outcome<ShowConfig>(R"("x")"), "invalid type: string \"x\", expected struct ShowConfig");
  EXPECT_EQ(value_outcome<ShowConfig>(R"({"countdown_s":"5"})"), "invalid type: string \"5\", expected u32");
  EXPECT_EQ(text_outcome<ShowConfig>("{} x"), "trailing characters at line 1 column 4");
}

TEST(MusicConfig, ReadsNamesAndDefaults) {
  const std::string defaults = R"({"beat_input":null,"song":"off","file":null})";
  EXPECT_EQ(json::write_text(MusicConfig{}), defaults);
  const std::pair<std::string, std::string> cases[] = {
      {"{}", defaults},
      {"[]", defaults},
      {R"([null,"player"])", R"({"beat_input":null,"song":"player","file":null})"},
      {R"({"song":{"file":null},"file":"/a.txt","volume":3})", R"({"beat_input":null,"song":"file","file":"/a.txt"})"},
      {R"({"song":"File"})", "error: song: unknown variant `File`, expected one of `off`, `player`, `file` at line 1 column 14"},
      {R"({"song":"playerctl"})",
       "error: song: unknown variant `playerctl`, expected one of `off`, `player`, `file` at line 1 column 19"},
      {R"({"song":null})", "error: song: expected value at line 1 column 9"},
      {R"([null,"off",null,1])", "error: trailing characters at line 1 column 18"},
      {R"({"file":"a","file":"a"})", "error: duplicate field `file` at line 1 column 18"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(rewrite<MusicConfig>(input), outcome) << input;
  EXPECT_EQ(value_outcome<MusicConfig>(R"({"song":null})"), "invalid type: null, expected string or map");
}

TEST(ObsWsStatus, AnswersAllSevenMembersSorted) {
  ObsWsStatus s;
  s.enabled = true;
  s.port = 65535;
  s.clients = 2;
  EXPECT_EQ(json::write_compact(s.serialize()),
            R"({"clients":2,"enabled":true,"error":null,"has_password":false,"lan":false,"listening":false,"port":65535})");
  s.error = "Port 4455 is in use.";
  EXPECT_EQ(json::write_compact(*s.serialize().find("error")), R"("Port 4455 is in use.")");
}

}  // namespace
}  // namespace qv::settings
