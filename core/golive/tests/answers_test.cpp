// The go-live answers as value trees: member sets, nulls against left-out members, and the
// byte order of names in the text sent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/golive/connection_test.hpp"
#include "qv/core/golive/golive_view.hpp"
#include "qv/core/golive/import_result.hpp"
#include "qv/json/write.hpp"

namespace qv::golive {
namespace {

template <class T>
std::string text_of(const T& v) {
  return json::write_compact(json::to_value(v));
}

std::string object_text(const json::Object& o) { return json::write_compact(json::Value(o)); }

ResolvedQuality resolved() {
  return {1280, 720, 30, 3000, VideoCodec::H264, 160, true, false, "main", {}};
}

TEST(DestinationView, NotStreamingWithoutCapOrFlags) {
  DestinationView d;
  d.id = "t";
  d.kind = DestinationKind::Twitch;
  d.name = "Twitch";
  d.connected = true;
  d.enabled = true;
  d.resolved_quality = resolved();
  EXPECT_EQ(text_of(d),
            R"({"account":null,"blocked":null,"canvas":"main","capped":null,"connected":true,"enabled":true,)"
            R"("health":null,"id":"t","issues":[],"kind":"twitch","name":"Twitch","quality":{"mode":"same_as_main"},)"
            R"("resolved_quality":{"audio_kbps":160,"auto_fitted":true,"codec":"h264","fps":30,"group_id":"main",)"
            R"("height":720,"kbps":3000,"separate_encode":false,"shared_with":[],"width":1280},"rules":[],)"
            R"("switching_quality":false})");
}

TEST(DestinationView, OptionalMembersAppearWhenSet) {
  DestinationView d;
  d.id = "c";
  d.light = d.enhanced = d.lighter_for_route = true;
  d.backup_for = "b";
  d.brand = "x";
  d.direct = "whip";
  d.key_note = "k";
  d.quality_note = "q";
  d.standby_for = "S";
  d.issues = {{IssueCode::Keyint, "d", std::nullopt, "s"}, {IssueCode::Bitrate, "d", 6000u, "s"}};
  d.capped = QualityCap{"det", std::nullopt, 8000, std::nullopt, false, "sum"};
  const json::Value v = json::to_value(d);
  const auto& o = *v.as_object();
  for (const char* key : {"backup_for", "brand", "direct", "key_note", "quality_note", "standby_for"}) {
    EXPECT_NE(o.find(key), o.end()) << key;
  }
  EXPECT_EQ(json::write_compact(o.at("light")), "true");
  EXPECT_EQ(json::write_compact(o.at("issues")),
            R"([{"code":"keyint","detail":"d","summary":"s"},{"code":"bitrate","detail":"d","fix_kbps":6000,"summary":"s"}])");
  EXPECT_EQ(json::write_compact(o.at("capped")), R"({"detail":"det","kbps":8000,"separate_encode":false,"summary":"sum"})");
  d.capped->fps = 30;
  d.capped->resolution = Resolution{1920, 1080};
  EXPECT_EQ(json::write_compact(json::to_value(*d.capped)),
            R"({"detail":"det","fps":30,"kbps":8000,"resolution":[1920,1080],"separate_encode":false,"summary":"sum"})");
}

TEST(PushHealth, StatesCarryTheirOwnAndCommonMembers) {
  struct Case {
    PushState state;
    const char* text;
  };
  const Case cases[] = {
      {PushWaiting{}, R"({"dropped":3,"kbps":2500,"since_ms":99,"state":"waiting"})"},
      {PushReconnecting{2, 4000, "reset"},
       R"({"attempt":2,"dropped":3,"kbps":2500,"reason":"reset","retry_in_ms":4000,"since_ms":99,"state":"reconnecting"})"},
      {PushFailed{5, "refused", std::nullopt, false},
       R"({"attempts":5,"dropped":3,"kbps":2500,"reason":"refused","since_ms":99,"state":"failed"})"},
      {PushFailed{5, "refused", "bad key", true},
       R"({"attempts":5,"detail":"bad key","dropped":3,"kbps":2500,"reason":"refused","refused":true,"since_ms":99,"state":"failed"})"},
      {PushPaused{1000, "slow"}, R"({"dropped":3,"kbps":2500,"reason":"slow","since_ms":99,"state":"paused","until_ms":1000})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(PushHealth{c.state, PushFigures{3, 2500, std::nullopt, 99, std::nullopt}}), c.text);
  }
  const PushHealth linked{PushLive{},
                          PushFigures{0, 1, PushLink{40, 0.1f, std::numeric_limits<float>::quiet_NaN()}, 2, "relay"}};
  EXPECT_EQ(text_of(linked),
            R"({"dropped":0,"kbps":1,"link":{"lost_pct":0.10000000149011612,"resent_pct":null,"rtt_ms":40},)"
            R"("since_ms":2,"state":"live","via":"relay"})");
  // Read back from the flattened object, whatever the order.
  auto back = json::read_text<PushHealth>(
      R"({"since_ms":99,"reason":"x","state":"paused","until_ms":7,"kbps":2500,"dropped":3})");
  ASSERT_TRUE(back.has_value()) << back.error().text();
  EXPECT_EQ(*back, (PushHealth{PushPaused{7, "x"}, PushFigures{3, 2500, std::nullopt, 99, std::nullopt}}));
}

TEST(DestinationView, ListReplacesTheMember) {
  json::Object o;
  o.insert_or_assign("destinations", json::Value("old"));
  json_map_put_destinations(o, {});
  EXPECT_EQ(object_text(o), R"({"destinations":[]})");
}

TEST(EncodeGroups, IdleGroupHasNullFigures) {
  EncodeGroupView g;
  g.id = "g1";
  g.codec = VideoCodec::Av1;
  g.canvas = Canvas::Vertical;
  g.members = {"a", "b"};
  json::Object o;
  json_map_put_encode_groups(o, {g});
  EXPECT_EQ(object_text(o),
            R"({"encode_groups":[{"canvas":"vertical","codec":"av1","dropped_frames":null,"encode_ms":null,"fps":0,)"
            R"("height":0,"id":"g1","kbps":0,"live_fps":null,"live_kbps":null,"members":["a","b"],"width":0}]})");
  g.live_fps = 29.97f;
  EXPECT_EQ(json::write_compact(json::to_value(g).as_object()->at("live_fps")), "29.969999313354492");
}

TEST(QualityOptions, LimitsCodecsAndSummaries) {
  json::Object o;
  json_map_put_custom_limits(o, std::nullopt);
  EXPECT_EQ(object_text(o), R"({"custom_limits":null})");
  json_map_put_custom_limits(o, CustomQualityLimits{{VideoCodec::H264, VideoCodec::Hevc}, {}, 1080, 8000, 1920,
                                                     1000, 60, 1080, 6000, 1920});
  EXPECT_EQ(object_text(o),
            R"({"custom_limits":{"codecs":["h264","hevc"],"fps_choices":[],"max_height":1080,"max_kbps":8000,)"
            R"("max_width":1920,"min_kbps":1000,"recommended_fps":60,"recommended_height":1080,)"
            R"("recommended_kbps":6000,"recommended_width":1920}})");

  json::Object stats;
  json_map_put_codec(stats, "video_codec", std::nullopt);
  json_map_put_code(stats, VideoCodec::Vp9);
  json_map_put_limited_by(stats, FitLimit::PlatformCap);
  json_map_put_vertical_source(stats, "source", VerticalSource::Cut);
  write_quality_canvas_summary(stats, "vertical", std::nullopt);
  write_quality_canvas_summary(stats, "main", QualityCanvasSummary{1920, 1080, 60, 6000, VideoCodec::Hevc, 160});
  EXPECT_EQ(object_text(stats),
            R"({"code":"vp9","limited_by":"platform_cap","main":{"audio_kbps":160,"codec":"hevc","fps":60,)"
            R"("height":1080,"kbps":6000,"width":1920},"source":"cut","vertical":null,"video_codec":null})");
  EXPECT_EQ(json::write_compact(destination_kind_str(DestinationKind::Custom)), R"("custom")");
  EXPECT_EQ(json::write_compact(measured_by_str(BudgetSource::NvencDefault)), R"("nvenc_default")");
}

TEST(EncodeBudget, NullsAndLeftOutNote) {
  EncodeBudgetCheck b;
  b.used_mpx_s = std::numeric_limits<double>::infinity();
  b.used_sessions = 2;
  b.source = BudgetSource::Bench;
  b.status = BudgetStatus::Over;
  json::Object o;
  serialize_encode_budget(o, "budget", b);
  EXPECT_EQ(object_text(o),
            R"({"budget":{"limit_mpx_s":null,"max_sessions":null,"source":"bench","status":"over",)"
            R"("used_mpx_s":null,"used_sessions":2}})");
  b.note = "n";
  b.limit_mpx_s = 500.5;
  b.max_sessions = 3;
  EXPECT_EQ(text_of(b),
            R"({"limit_mpx_s":500.5,"max_sessions":3,"note":"n","source":"bench","status":"over",)"
            R"("used_mpx_s":null,"used_sessions":2})");
}

TEST(UploadCheck, RowsAndVerdict) {
  AutoConfigUploadCheck c{1700, "estimate",
                          {{std::nullopt, "t", "Twitch", 6000, std::nullopt, std::nullopt},
                           {25u, "y", "YouTube", 9000, "no server", "a.rtmp.youtube.com"}},
                          {1, false, "Only one fits.", 15000, 10000}};
  json::Object o;
  json_map_put_upload_check(o, "upload", std::nullopt);
  EXPECT_EQ(object_text(o), R"({"upload":null})");
  json_map_put_upload_check(o, "upload_check", c);
  EXPECT_EQ(json::write_compact(o.at("upload_check")),
            R"({"at":1700,"measured_by":"estimate","rows":[{"delay_ms":null,"id":"t","name":"Twitch","need_kbps":6000,)"
            R"("server":null},{"delay_ms":25,"id":"y","name":"YouTube","need_kbps":9000,"problem":"no server",)"
            R"("server":"a.rtmp.youtube.com"}],"verdict":{"fit_count":1,"fits":false,"message":"Only one fits.",)"
            R"("need_kbps":15000,"upload_kbps":10000}})");
}

TEST(CutState, StatesAndFfmpeg) {
  struct Case {
    FfmpegStatus status;
    const char* text;
  };
  const Case cases[] = {
      {FfmpegReady{}, R"({"state":"ready"})"},
      {FfmpegDownloading{42}, R"({"percent":42,"state":"downloading"})"},
      {FfmpegFailed{""}, R"({"reason":"","state":"failed"})"},
      {FfmpegUnsupported{}, R"({"state":"unsupported"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::write_compact(serialize_model_status(c.status)), c.text);

  CutState s{default_cut(), FfmpegReady{}, VerticalSource::Cut, std::nullopt};
  json::Object o;
  json_map_put_cut(o, s);
  EXPECT_EQ(object_text(o),
            R"({"cut":{"config":{"camera":{"h":0.31,"w":0.24,"x":0.74,"y":0.04},"camera_share":38,"encoder":"auto",)"
            R"("fps":30,"game":{"h":1.0,"w":0.56,"x":0.22,"y":0.0},"height":1920,"kbps":4500,"layout":"camera_top",)"
            R"("width":1080},"ffmpeg":{"state":"ready"},"source":"cut","state":null}})");
  s.state = CutRunning{"x264", "main"};
  EXPECT_EQ(json::write_compact(json::to_value(s).as_object()->at("state")),
            R"({"encoder":"x264","on":"main","state":"running"})");
}

TEST(GoLiveView, AlwaysFifteenMembers) {
  GoLiveView v;
  v.obs = json::Object{};
  v.stats.kbps = 6000;
  const json::Value value = serialize_golive_status(v);
  const auto& o = *value.as_object();
  ASSERT_EQ(o.size(), 15u);
  EXPECT_EQ(o.begin()->first, "advanced");
  EXPECT_EQ(o.rbegin()->first, "vertical_stats");
  EXPECT_TRUE(o.at("ingest").is_null());
  EXPECT_TRUE(o.at("upload").is_null());
  EXPECT_EQ(json::write_compact(o.at("stats")),
            R"({"fps":null,"height":null,"kbps":6000,"keyframe_interval_ms":null,"video_codec":null,"width":null})");
  StreamParams p{4500, 2000, VideoCodec::H264, 1920, 1080, 29.97f};
  EXPECT_EQ(json::write_compact(write_stream_params(p)),
            R"({"fps":29.969999313354492,"height":1080,"kbps":4500,"keyframe_interval_ms":2000,)"
            R"("video_codec":"h264","width":1920})");
}

TEST(SmallAnswers, ConnectionTestAndImportResult) {
  EXPECT_EQ(json::write_compact(serialize_srt_test({false, std::nullopt, "Timed out.", std::nullopt})),
            R"({"message":"Timed out.","ok":false})");
  EXPECT_EQ(json::write_compact(serialize_srt_test({true, 35u, "Reached.", 120u})),
            R"({"message":"Reached.","ok":true,"rtt_ms":35,"srt_latency_ms":120})");
  ImportResult r;
  r.imported = json::Object{{"overlays", json::Value(2)}, {"alert_rules", json::Value(5)}};
  r.media_files = 7;
  r.backup = "b1";
  EXPECT_EQ(json::write_compact(serialize_import_result(r)),
            R"({"backup":"b1","imported":{"alert_rules":5,"overlays":2},"media_files":7})");
}

}  // namespace
}  // namespace qv::golive
