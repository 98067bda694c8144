// The go-live settings records: destinations with their quality, the vertical cut, the
// advanced options and protection rules, planned-stream broadcasts and the plug-in status.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "qv/core/golive/golive_config.hpp"
#include "qv/core/golive/platform_broadcast.hpp"
#include "qv/core/golive/vertical_status.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::golive {
namespace {

// The error text a reader gives, with the path when there is one.
template <class T>
std::string text_error(std::string_view text) {
  auto r = json::read_text<T>(text);
  if (r) return "ok";
  return r.error().text_with_path();
}

template <class T>
std::string value_error(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  auto r = json::read_value<T>(*v);
  if (r) return "ok";
  return r.error().text();
}

template <class T>
T read_ok(std::string_view text) {
  auto r = json::read_text<T>(text);
  EXPECT_TRUE(r.has_value()) << text << ": " << (r ? "" : r.error().text_with_path());
  return r ? *r : T{};
}

template <class T>
std::string value_text(const T& v) {
  return json::write_compact(json::to_value(v));
}

struct ErrorCase {
  const char* input;
  const char* error;
};

TEST(DestinationConfig, MinimalDestinationReadsDefaultsAndWritesThreeMembers) {
  const auto d = read_ok<DestinationConfig>(R"({"id":"c1","kind":"custom","enabled":true})");
  EXPECT_EQ(d.kind, DestinationKind::Custom);
  EXPECT_FALSE(d.name || d.url || d.brand);
  EXPECT_EQ(d.canvas, Canvas::Main);
  EXPECT_FALSE(d.light || d.enhanced);
  EXPECT_TRUE(is_same_as_main(d.quality));
  EXPECT_EQ(json::write_text(d), R"({"id":"c1","kind":"custom","enabled":true})");
  EXPECT_EQ(value_text(d), R"({"enabled":true,"id":"c1","kind":"custom"})");
}

TEST(DestinationConfig, FullDestinationRoundTripsInDeclaredOrder) {
  const std::string text =
      R"({"id":"d","kind":"twitch","name":"N","url":"rtmp://x/app","enabled":false,"canvas":"vertical",)"
      R"("light":true,"enhanced":true,"brand":"x","quality":{"mode":"custom","width":1280,"height":720,)"
      R"("fps":30,"kbps":3000,"codec":"av1"}})";
  auto d = read_ok<DestinationConfig>(text);
  EXPECT_EQ(json::write_text(d), text);
  EXPECT_EQ(value_text(d),
            R"({"brand":"x","canvas":"vertical","enabled":false,"enhanced":true,"id":"d","kind":"twitch",)"
            R"("light":true,"name":"N","quality":{"codec":"av1","fps":30,"height":720,"kbps":3000,)"
            R"("mode":"custom","width":1280},"url":"rtmp://x/app"})");
  // Back to the main stream's quality, the member goes.
  d.quality = SameAsMain{};
  EXPECT_EQ(json::write_text(d).find("quality"), std::string::npos);
}

TEST(DestinationConfig, ReadingQuirks) {
  // A stream key sent along is skipped and not written back; the one-member form reads.
  auto d = read_ok<DestinationConfig>(
      R"({"key":"live_123","id":"a","kind":"kick","enabled":true,"canvas":{"vertical":null},"name":null})");
  EXPECT_EQ(d.canvas, Canvas::Vertical);
  EXPECT_FALSE(d.name);
  EXPECT_EQ(json::write_text(d), R"({"id":"a","kind":"kick","enabled":true,"canvas":"vertical"})");
  // Array form with the optional members left off the end.
  d = read_ok<DestinationConfig>(R"(["a","youtube",null,null,true])");
  EXPECT_EQ(d.kind, DestinationKind::Youtube);
  EXPECT_TRUE(d.enabled);
}

TEST(DestinationConfig, Errors) {
  const ErrorCase cases[] = {
      {R"({"id":"a","kind":"Twitch","enabled":true})",
       "kind: unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `custom` at line 1 column 25"},
      {R"({"kind":"custom"})", "missing field `id` at line 1 column 17"},
      {R"({"id":"a"})", "missing field `kind` at line 1 column 10"},
      {R"({"id":"a","kind":"kick"})", "missing field `enabled` at line 1 column 24"},
      {R"({"id":"a","kind":"kick","enabled":true,"canvas":null})", "canvas: expected value at line 1 column 49"},
      {R"({"id":"a","kind":"kick","enabled":true,"canvas":"side"})",
       "canvas: unknown variant `side`, expected `main` or `vertical` at line 1 column 54"},
      {R"({"id":"a","kind":"kick","enabled":null})",
       "enabled: invalid type: null, expected a boolean at line 1 column 38"},
      {R"({"id":"a","kind":"kick","enabled":true,"quality":null})",
       "quality: invalid type: null, expected internally tagged enum DestinationQuality at line 1 column 53"},
      {R"({"id":"a","id":"a","kind":"kick","enabled":true})", "duplicate field `id` at line 1 column 14"},
      {R"(["a","kick"])", "invalid length 4, expected struct DestinationConfig with 10 elements at line 1 column 12"},
      {R"([])", "invalid length 0, expected struct DestinationConfig with 10 elements at line 1 column 2"},
      {R"(["a","kick",null,null,true,"main",false,false,null,{"mode":"same_as_main"},1])",
       "trailing characters at line 1 column 76"},
      {"5", "invalid type: integer `5`, expected struct DestinationConfig at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<DestinationConfig>(c.input), c.error) << c.input;
}

TEST(DestinationQuality, ReadsObjectsAndArrays) {
  struct Case {
    const char* input;
    DestinationQuality expected;
  };
  const Case cases[] = {
      {R"({"mode":"same_as_main","width":5})", SameAsMain{}},
      {R"({"width":1,"height":2,"fps":3,"kbps":4,"mode":"custom"})", CustomQuality{1, 2, 3, 4, std::nullopt}},
      {R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":4,"codec":null})",
       CustomQuality{1, 2, 3, 4, std::nullopt}},
      {R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":4,"codec":{"hevc":null}})",
       CustomQuality{1, 2, 3, 4, VideoCodec::Hevc}},
      {R"(["custom",1,2,3,4])", CustomQuality{1, 2, 3, 4, std::nullopt}},
      {R"(["custom",1,2,3,4,"vp9"])", CustomQuality{1, 2, 3, 4, VideoCodec::Vp9}},
      {R"(["same_as_main"])", SameAsMain{}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok<DestinationQuality>(c.input), c.expected) << c.input;
}

TEST(DestinationQuality, Errors) {
  const ErrorCase cases[] = {
      {R"({"mode":"custom","width":1,"height":2,"fps":3})", "missing field `kbps` at line 1 column 46"},
      {R"({"mode":"Custom"})", "unknown variant `Custom`, expected `same_as_main` or `custom` at line 1 column 16"},
      {R"({"width":1})", "missing field `mode` at line 1 column 11"},
      {R"({"mode":"custom","mode":"custom"})", "duplicate field `mode` at line 1 column 23"},
      {R"({"mode":5})", "invalid type: integer `5`, expected variant identifier at line 1 column 9"},
      {R"({"mode":"custom","width":1,"height":2,"fps":30.0,"kbps":4})",
       "invalid type: floating point `30.0`, expected u32 at line 1 column 58"},
      {R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":-1})",
       "invalid value: integer `-1`, expected u32 at line 1 column 56"},
      {R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":4,"codec":"H264"})",
       "unknown variant `H264`, expected one of `h264`, `hevc`, `av1`, `vp9` at line 1 column 70"},
      {R"({"mode":"custom","width":1,"height":2,"fps":3,"kbps":4,"codec":1})",
       "invalid type: integer `1`, expected string or map at line 1 column 65"},
      {R"([])", "missing field `mode` at line 1 column 2"},
      {R"(["custom",1,2])", "invalid length 2, expected struct CustomQuality with 5 elements at line 1 column 14"},
      {R"(["custom",1,2,3,4,"h264",7])", "invalid length 6, expected 5 elements in sequence at line 1 column 27"},
      {R"(["same_as_main",1])", "invalid length 1, expected 0 elements in sequence at line 1 column 18"},
      {"null", "invalid type: null, expected internally tagged enum DestinationQuality at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<DestinationQuality>(c.input), c.error) << c.input;
}

TEST(DestinationQuality, Writers) {
  EXPECT_EQ(json::write_text(DestinationQuality{SameAsMain{}}), R"({"mode":"same_as_main"})");
  const DestinationQuality q = CustomQuality{1920, 1080, 60, 6000, std::nullopt};
  EXPECT_EQ(json::write_text(q), R"({"mode":"custom","width":1920,"height":1080,"fps":60,"kbps":6000})");
  json::Object o;
  serialize_destination_quality(o, "quality", q);
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"quality":{"fps":60,"height":1080,"kbps":6000,"mode":"custom","width":1920}})");
}

TEST(CutConfig, DefaultsAndRoundTrip) {
  const auto c = read_ok<CutConfig>(
      R"({"layout":"half_half","camera":{"x":0,"y":1,"w":0.5,"h":0.25},"game":[0.1,0.2,0.3,0.4]})");
  EXPECT_EQ(c.layout, CutLayout::HalfHalf);
  EXPECT_EQ(c.camera, (CutBox{0, 1, 0.5, 0.25}));
  EXPECT_EQ(c.camera_share, 38);
  EXPECT_EQ(c.width, 1080u);
  EXPECT_EQ(c.height, 1920u);
  EXPECT_EQ(c.fps, 30u);
  EXPECT_EQ(c.kbps, 4500u);
  EXPECT_EQ(c.encoder, CutEncoder::Auto);
  const std::string written = json::write_text(c);
  EXPECT_EQ(written,
            R"({"layout":"half_half","camera":{"x":0.0,"y":1.0,"w":0.5,"h":0.25},"game":{"x":0.1,"y":0.2,)"
            R"("w":0.3,"h":0.4},"camera_share":38,"width":1080,"height":1920,"fps":30,"kbps":4500,"encoder":"auto"})");
  EXPECT_EQ(read_ok<CutConfig>(written), c);
}

TEST(CutConfig, ACoordinateThatIsNotANumberReadsBack) {
  CutConfig c = default_cut();
  c.camera.x = std::numeric_limits<double>::quiet_NaN();
  const auto text = json::write_text(c);
  EXPECT_NE(text.find(R"("x":null)"), std::string::npos) << text;
  const auto back = read_ok<CutConfig>(text);
  EXPECT_TRUE(std::isnan(back.camera.x));
  EXPECT_EQ(back.game, c.game);
}

TEST(CutConfig, Errors) {
  const char* boxes = R"("camera":[0,0,1,1],"game":[0,0,1,1])";
  const std::string share256 = std::string(R"({"layout":"game_only",)") + boxes + R"(,"camera_share":256})";
  const std::string share_frac = std::string(R"({"layout":"game_only",)") + boxes + R"(,"camera_share":38.5})";
  const std::string hyphen = std::string(R"({"layout":"game-only",)") + boxes + "}";
  const std::string width_null = std::string(R"({"layout":"game_only",)") + boxes + R"(,"width":null})";
  const ErrorCase cases[] = {
      {R"({"layout":"camera_top"})", "missing field `camera` at line 1 column 23"},
      {share256.c_str(), "camera_share: invalid value: integer `256`, expected u8 at line 1 column 76"},
      {share_frac.c_str(), "camera_share: invalid type: floating point `38.5`, expected u8 at line 1 column 77"},
      {hyphen.c_str(),
       "layout: unknown variant `game-only`, expected one of `camera_top`, `small_camera`, `half_half`, "
       "`game_only` at line 1 column 21"},
      {width_null.c_str(), "width: invalid type: null, expected u32 at line 1 column 70"},
      {R"({"layout":"game_only","camera":{"x":0,"y":0,"w":1},"game":[0,0,1,1]})",
       "camera: missing field `h` at line 1 column 50"},
      {R"(["game_only",[0,0,1,1]])", "invalid length 2, expected struct CutConfig with 9 elements at line 1 column 23"},
      {R"(["game_only",[0,0,1],[0,0,1,1]])",
       "[1]: invalid length 3, expected struct CutBox with 4 elements at line 1 column 20"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<CutConfig>(c.input), c.error) << c.input;
}

TEST(Rules, DefaultsAndLimits) {
  const auto r = read_ok<Rules>("{}");
  EXPECT_EQ(r, Rules{});
  EXPECT_EQ(json::write_text(r),
            R"({"slow_pct":70,"trouble_s":4,"calm_s":10,"first_pause_s":60,"max_pause_s":600,"first_to_pause":null})");
  EXPECT_EQ(read_ok<Rules>("[80]").slow_pct, 80);
  EXPECT_EQ(read_ok<Rules>("[80]").max_pause_s, 600u);
  // A longest pause below the first one is the accepting code's business, not the record's.
  EXPECT_EQ(read_ok<Rules>(R"({"first_pause_s":100,"max_pause_s":5})").max_pause_s, 5u);

  const ErrorCase cases[] = {
      {R"({"slow_pct":256})", "slow_pct: invalid value: integer `256`, expected u8 at line 1 column 15"},
      {R"({"trouble_s":4294967296})",
       "trouble_s: invalid value: integer `4294967296`, expected u32 at line 1 column 23"},
      {R"({"trouble_s":-1})", "trouble_s: invalid value: integer `-1`, expected u32 at line 1 column 15"},
      {R"({"trouble_s":1.5})", "trouble_s: invalid type: floating point `1.5`, expected u32 at line 1 column 16"},
      {R"({"first_to_pause":["a"]})",
       "first_to_pause: invalid type: sequence, expected a string at line 1 column 19"},
      {R"({"calm_s":1,"calm_s":1})", "duplicate field `calm_s` at line 1 column 20"},
      {R"([1,2,3,4,5,null,7])", "trailing characters at line 1 column 17"},
      {"null", "invalid type: null, expected struct Rules at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<Rules>(c.input), c.error) << c.input;
}

TEST(Advanced, EmptyObjectGivesDefaultsAndAllSevenMembers) {
  const auto a = read_ok<Advanced>("{}");
  EXPECT_EQ(a, Advanced{});
  EXPECT_EQ(a.keep_free_pct, 20);
  EXPECT_EQ(a.port, 1935);
  EXPECT_EQ(json::write_text(a),
            R"({"rules":{"slow_pct":70,"trouble_s":4,"calm_s":10,"first_pause_s":60,"max_pause_s":600,)"
            R"("first_to_pause":null},"keep_free_pct":20,"port":1935,"per":{},"ignore_service_limits":false,)"
            R"("ip_family":"auto","bind":null})");
  EXPECT_EQ(read_ok<Advanced>("[]"), Advanced{});
}

TEST(Advanced, PerDestinationEntries) {
  const auto a = read_ok<Advanced>(
      R"({"per":{"t":{"server":"rtmp://eu","backup":null,"simulcast":false,"x":[{}]},"y":{},)"
      R"("t":{"first_retry_s":2,"backup":"y","simulcast":true}},"ip_family":{"v6":null},"port":0,"extra":1})");
  ASSERT_EQ(a.per.size(), 2u);
  // The later entry for an id replaces the earlier one whole.
  EXPECT_EQ(a.per.at("t"), (DestAdvanced{std::nullopt, 2, 30, "y", true}));
  EXPECT_EQ(a.per.at("y"), DestAdvanced{});
  EXPECT_EQ(a.ip_family, IpFamily::V6);
  EXPECT_EQ(a.port, 0);
  EXPECT_EQ(json::write_text(a.per.at("y")), R"({"server":null,"first_retry_s":1,"max_retry_s":30})");
  EXPECT_EQ(json::write_text(a.per.at("t")),
            R"({"server":null,"first_retry_s":2,"max_retry_s":30,"backup":"y","simulcast":true})");
  EXPECT_EQ(read_ok<Advanced>(json::write_text(a)), a);
  json::Object o;
  json_map_put_advanced(o, a);
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"advanced":{"bind":null,"ignore_service_limits":false,"ip_family":"v6","keep_free_pct":20,)"
            R"("per":{"t":{"backup":"y","first_retry_s":2,"max_retry_s":30,"server":null,"simulcast":true},)"
            R"("y":{"first_retry_s":1,"max_retry_s":30,"server":null}},"port":0,"rules":{"calm_s":10,)"
            R"("first_pause_s":60,"first_to_pause":null,"max_pause_s":600,"slow_pct":70,"trouble_s":4}}})");
}

TEST(Advanced, ErrorsCarryTheMemberPath) {
  const ErrorCase cases[] = {
      {R"({"ip_family":"V4"})",
       "ip_family: unknown variant `V4`, expected one of `auto`, `v4`, `v6` at line 1 column 17"},
      {R"({"ip_family":"ipv4"})",
       "ip_family: unknown variant `ipv4`, expected one of `auto`, `v4`, `v6` at line 1 column 19"},
      // Unlike other names, a null IP family is a type error.
      {R"({"ip_family":null})", "ip_family: invalid type: null, expected string or map at line 1 column 17"},
      {R"({"port":65536})", "port: invalid value: integer `65536`, expected u16 at line 1 column 13"},
      {R"({"port":-1})", "port: invalid value: integer `-1`, expected u16 at line 1 column 10"},
      {R"({"port":80.5})", "port: invalid type: floating point `80.5`, expected u16 at line 1 column 12"},
      {R"({"keep_free_pct":256})", "keep_free_pct: invalid value: integer `256`, expected u8 at line 1 column 20"},
      {R"({"port":1,"port":1})", "duplicate field `port` at line 1 column 16"},
      {R"({"per":null})", "per: invalid type: null, expected a map at line 1 column 11"},
      {R"({"per":[]})", "per: invalid type: sequence, expected a map at line 1 column 8"},
      {R"({"rules":null})", "rules: invalid type: null, expected struct Rules at line 1 column 13"},
      {R"({"rules":{"slow_pct":"x"}})",
       "rules.slow_pct: invalid type: string \"x\", expected u8 at line 1 column 24"},
      {R"({"per":{"t":{"max_retry_s":-5}}})",
       "per.t.max_retry_s: invalid value: integer `-5`, expected u32 at line 1 column 29"},
      {R"({"per":{"t":5}})", "per.t: invalid type: integer `5`, expected struct DestAdvanced at line 1 column 13"},
      {R"({"per":{"t":[null,1,2,null,false,0]}})", "per.t: trailing characters at line 1 column 34"},
      {R"([{},20,1935,{},false,"auto",null,0])", "trailing characters at line 1 column 34"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<Advanced>(c.input), c.error) << c.input;
}

TEST(GoLiveConfig, AbsentMembersTakeTheSettingsDefaults) {
  const auto g = read_ok<GoLiveConfig>(R"({"destinations":[{"id":"t","kind":"twitch","enabled":true}]})");
  ASSERT_EQ(g.destinations.size(), 1u);
  EXPECT_TRUE(g.protect);
  EXPECT_FALSE(g.aitum_ok);
  EXPECT_EQ(g.vertical_source, VerticalSource::Canvas);
  EXPECT_EQ(g.cut, default_cut());
  EXPECT_EQ(g.cut.camera, (CutBox{0.74, 0.04, 0.24, 0.31}));
  EXPECT_TRUE(g.auto_quality);
  EXPECT_EQ(read_ok<GoLiveConfig>(json::write_text(g)), g);
  EXPECT_EQ(text_error<GoLiveConfig>("{}"), "missing field `destinations` at line 1 column 2");
  EXPECT_EQ(text_error<GoLiveConfig>(R"({"destinations":[{"id":"t","kind":"twitch","enabled":true},{"id":"u"}]})"),
            "destinations[1]: missing field `kind` at line 1 column 69");
  EXPECT_EQ(text_error<GoLiveConfig>(R"({"destinations":[],"vertical_source":"Cut"})"),
            "vertical_source: unknown variant `Cut`, expected `canvas` or `cut` at line 1 column 42");
}

TEST(GoLiveConfig, DefaultHasFourDisabledDestinationsWithoutOptionalMembers) {
  const auto text = json::write_text(default_golive_config());
  EXPECT_EQ(text.substr(0, text.find(",\"cut\"")),
            R"({"destinations":[{"id":"twitch","kind":"twitch","enabled":false},)"
            R"({"id":"youtube","kind":"youtube","enabled":false},{"id":"kick","kind":"kick","enabled":false},)"
            R"({"id":"youtube_vertical","kind":"youtube","enabled":false,"canvas":"vertical"}],)"
            R"("protect":true,"aitum_ok":false,"vertical_source":"canvas")");
  const auto g = default_golive_config();
  EXPECT_EQ(g.cut, default_cut());
  EXPECT_EQ(g.advanced, Advanced{});
  EXPECT_TRUE(g.auto_quality);
}

TEST(GoLiveConfig, EnsureVerticalDestinationAppendsOnlyWhenMissing) {
  auto stored = read_ok<GoLiveConfig>(
      R"({"destinations":[{"id":"twitch","kind":"twitch","enabled":true},{"id":"youtube","kind":"youtube","enabled":false},)"
      R"({"id":"kick","kind":"kick","enabled":false}],"protect":false})");
  const auto added = ensure_vertical_destination(stored);
  ASSERT_EQ(added.destinations.size(), 4u);
  EXPECT_EQ(added.destinations[3], default_golive_config().destinations[3]);
  EXPECT_FALSE(added.protect);
  EXPECT_TRUE(added.destinations[0].enabled);

  stored.destinations.push_back(DestinationConfig{.id = "youtube_vertical", .kind = DestinationKind::Custom});
  EXPECT_EQ(ensure_vertical_destination(stored), stored);
}

TEST(PlatformBroadcast, ReadsAndWrites) {
  auto b = read_ok<PlatformBroadcast>(R"({"platform":"youtube","id":"b1","url":"https://y/b1","note":null,"x":1})");
  EXPECT_EQ(b, (PlatformBroadcast{"youtube", "b1", "https://y/b1", std::nullopt}));
  EXPECT_EQ(json::write_text(b), R"({"platform":"youtube","id":"b1","url":"https://y/b1"})");
  EXPECT_EQ(read_ok<PlatformBroadcast>(R"(["kick"])"), PlatformBroadcast{"kick"});
  EXPECT_EQ(json::write_text(PlatformBroadcast{"kick"}), R"({"platform":"kick"})");
  json::Object o;
  write_schedule_broadcasts(o, {PlatformBroadcast{"twitch", "1", "https://t/1", std::nullopt},
                                PlatformBroadcast{"kick", std::nullopt, std::nullopt, "not connected"}});
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"broadcasts":[{"id":"1","platform":"twitch","url":"https://t/1"},)"
            R"({"note":"not connected","platform":"kick"}]})");

  const ErrorCase cases[] = {
      {R"({"id":"1","note":"n"})", "missing field `platform` at line 1 column 21"},
      {R"({"platform":"a","platform":"a"})", "duplicate field `platform` at line 1 column 26"},
      {R"({"platform":1})", "platform: invalid type: integer `1`, expected a string at line 1 column 13"},
      {R"([])", "invalid length 0, expected struct PlatformBroadcast with 4 elements at line 1 column 2"},
      {R"(["a",null,null,null,null])", "trailing characters at line 1 column 21"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_error<PlatformBroadcast>(c.input), c.error) << c.input;
}

TEST(VerticalStatus, ReadsFromValues) {
  struct Case {
    const char* input;
    VerticalStatus expected;
  };
  const Case cases[] = {
      {"{}", {false, false}},
      {R"({"other":[1,{}]})", {false, false}},
      {R"({"streaming":true})", {false, true}},
      {"[]", {false, false}},
      {"[true]", {true, false}},
      {"[true,true]", {true, true}},
  };
  for (const auto& c : cases) {
    auto r = json::read_value<VerticalStatus>(*json::parse(c.input));
    ASSERT_TRUE(r.has_value()) << c.input;
    EXPECT_EQ(*r, c.expected) << c.input;
  }
  const ErrorCase errors[] = {
      {R"({"success":null})", "invalid type: null, expected a boolean"},
      {R"({"success":"true"})", "invalid type: string \"true\", expected a boolean"},
      {"[true,true,true]", "invalid length 3, expected fewer elements in array"},
      {"null", "invalid type: null, expected struct VerticalStatus"},
  };
  for (const auto& c : errors) EXPECT_EQ(value_error<VerticalStatus>(c.input), c.error) << c.input;
}

}  // namespace
}  // namespace qv::golive
