// The show's answers built as value trees: credits, health samples, stream information
// in force, show runs and their steps, smart-moderation suggestion members, encoder
// candidates; and the show configuration's watch and zero-step members.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/settings/show_config.hpp"
#include "qv/core/show/auto_config_candidate.hpp"
#include "qv/core/show/check_step.hpp"
#include "qv/core/show/credits.hpp"
#include "qv/core/show/health_sample.hpp"
#include "qv/core/show/show_run.hpp"
#include "qv/core/show/stream_info_state.hpp"
#include "qv/core/show/mod_suggestion.hpp"
#include "qv/core/show/platform_failures.hpp"
#include "qv/core/show/suggestion_members.hpp"
#include "qv/json/parse.hpp"

namespace qv::show {
namespace {

using qv::testkit::revalue;
using qv::testkit::rewrite;
using qv::testkit::rewrite_value;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string compact(const json::Value& v) { return json::write_compact(v); }

TEST(Credits, ValueForm) {
  struct Case {
    const char* what;
    Credits credits;
    std::string expected;
  };
  const Case cases[] = {
      {"before any session", Credits{},
       R"({"followers":[],"gifters":[],"mods":[],"raiders":[],"started_at":null,"subs":[],"tippers":[]})"},
      {"one of each",
       Credits{.started_at = 1700000000000,
               .followers = {{Platform::Twitch, "ann"}, {Platform::Kick, "ann"}},
               .subs = {{Platform::YouTube, "bo", 12, 3}},
               .gifters = {{Platform::Twitch, "cy", 5}},
               .tippers = {{Platform::Twitch, "di", {}, 500, 0, 0},
                           {Platform::Tips, "ed", {{1250, "EUR"}, {300, "USD"}}, 0, 0, 0}},
               .raiders = {{Platform::Kick, "fay", 42}},
               .mods = {{Platform::Facebook, "gus"}}},
       R"({"followers":[{"name":"ann","platform":"twitch"},{"name":"ann","platform":"kick"}],)"
       R"("gifters":[{"gifts":5,"name":"cy","platform":"twitch"}],"mods":[{"name":"gus","platform":"facebook"}],)"
       R"("raiders":[{"name":"fay","platform":"kick","viewers":42}],"started_at":1700000000000,)"
       R"("subs":[{"gifts":3,"months":12,"name":"bo","platform":"youtube"}],)"
       R"("tippers":[{"amounts":[],"bits":500,"jewels":0,"kicks":0,"name":"di","platform":"twitch"},)"
       R"({"amounts":[{"currency":"EUR","minor":1250},{"currency":"USD","minor":300}],"bits":0,"jewels":0,"kicks":0,"name":"ed","platform":"tips"}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(compact(serialize_session_totals(c.credits)), c.expected) << c.what;

  json::Object tally{{"tippers", json::Value(1)}};
  json_map_put_tippers(tally, {});
  EXPECT_EQ(compact(json::Value(tally)), R"({"tippers":[]})");
}

TEST(HealthSample, ValueFormWithNonFiniteFigures) {
  HealthSample s{.at = 5,
                 .streaming = true,
                 .cpu = 12.5,
                 .memory_mb = 2048,
                 .disk_gb = 100.25,
                 .fps = kNaN,
                 .render_skipped_pct = 0,
                 .encoder_skipped_pct = std::numeric_limits<double>::infinity(),
                 .dropped_pct = 0.1,
                 .bitrate_kbps = 6000,
                 .warnings = {{"mic", "warn", "Your mic is silent.", "Check the mute."}}};
  EXPECT_EQ(compact(serialize_health_sample(s)),
            R"({"at":5,"bitrate_kbps":6000.0,"cpu":12.5,"disk_gb":100.25,"dropped_pct":0.1,"encoder_skipped_pct":null,)"
            R"("fps":null,"memory_mb":2048.0,"render_skipped_pct":0.0,"streaming":true,)"
            R"("warnings":[{"hint":"Check the mute.","id":"mic","level":"warn","message":"Your mic is silent."}]})");
}

TEST(StreamInfoState, ValueForm) {
  settings::StreamInfo info;
  info.title = "Hi";
  StreamInfoState state{.info = info,
                        .at = 9,
                        .results = {{.platform = Platform::Twitch, .ok = true, .applied = {"title"}},
                                    {.platform = Platform::YouTube,
                                     .ok = false,
                                     .skipped = {"title"},
                                     .error = settings::PlatformError{"denied", "No.", std::nullopt},
                                     .waiting = true,
                                     .category = "Chess"}}};
  EXPECT_EQ(compact(serialize_stream_info_state(state)),
            R"({"at":9,"info":{"category":null,"language":null,"tags":null,"title":"Hi"},)"
            R"("results":[{"applied":["title"],"error":null,"ok":true,"platform":"twitch","skipped":[]},)"
            R"({"applied":[],"category":"Chess","error":{"code":"denied","hint":null,"message":"No."},"ok":false,)"
            R"("platform":"youtube","skipped":["title"],"waiting":true}]})");
  json::Object o;
  json_map_put_results(o, {});
  EXPECT_EQ(compact(json::Value(o)), R"({"results":[]})");
}

TEST(ShowRun, ValueForm) {
  struct Case {
    const char* what;
    ShowRun run;
    std::string expected;
  };
  const Case cases[] = {
      {"no steps yet", ShowRun{.id = "r1", .started_at = 10},
       R"({"countdown_ends_at":null,"ended_at":null,"id":"r1","live_scene":null,"phase":"starting","started_at":10,"steps":[]})"},
      {"in the countdown",
       ShowRun{.id = "r2",
               .phase = ShowPhase::Countdown,
               .started_at = 10,
               .countdown_ends_at = 70,
               .live_scene = "Live",
               .steps = {{"disk", "Disk space", "ok", "120 GB free"}}},
       R"({"countdown_ends_at":70,"ended_at":null,"id":"r2","live_scene":"Live","phase":"countdown","started_at":10,)"
       R"("steps":[{"detail":"120 GB free","id":"disk","label":"Disk space","status":"ok"}]})"},
      {"ended", ShowRun{.id = "r3", .phase = ShowPhase::Ended, .started_at = 10, .ended_at = 99},
       R"({"countdown_ends_at":null,"ended_at":99,"id":"r3","live_scene":null,"phase":"ended","started_at":10,"steps":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(compact(serialize_show_run(c.run)), c.expected) << c.what;

  json::Object answer{{"steps", json::Value("old")}, {"ok", json::Value(true)}};
  serialize_check_item(answer, {{"a", "A", "failed", ""}});
  EXPECT_EQ(compact(json::Value(answer)), R"({"ok":true,"steps":[{"detail":"","id":"a","label":"A","status":"failed"}]})");
}

TEST(Suggestion, OwnMembers) {
  std::string out;
  json::Writer w(out);
  w.begin_object();
  w.key("id");
  w.string("s1");
  json_write_field_confidence(w, kNaN);
  json_write_field_suggestion_state(w, SuggestionState::Undone);
  json_write_field_seconds(w, std::nullopt);
  json_write_field_confidence(w, 0.75);
  json_write_field_suggestion_state(w, SuggestionState::Dismissed);
  json_write_field_seconds(w, 600);
  w.end_object();
  EXPECT_EQ(out,
            R"({"id":"s1","confidence":null,"state":"undone","seconds":null,"confidence":0.75,"state":"dismissed","seconds":600})");

  json::Object frame{{"state", json::Value(1)}};
  json_map_put_suggestion_state(frame, SuggestionState::Suggested);
  EXPECT_EQ(compact(json::Value(frame)), R"({"state":"suggested"})");
}

TEST(Suggestion, ValueHasAllMembersSorted) {
  ModSuggestion s{.id = "s1", .platform = Platform::Kick, .name = "Mo", .text = "buy followers",
                  .action = "delete", .category = "spam", .reason = "Selling followers", .confidence = kNaN,
                  .at = 1700000000000};
  EXPECT_EQ(compact(mod_suggestion_value(s)),
            R"({"action":"delete","at":1700000000000,"by":null,"category":"spam","confidence":null,"done":null,)"
            R"("error":null,"id":"s1","login":null,"message_id":null,"name":"Mo","platform":"kick",)"
            R"("reason":"Selling followers","seconds":null,"state":"suggested","text":"buy followers","user_id":null})");
  s.confidence = 0.875;
  s.state = SuggestionState::Done;
  s.done = "timeout";
  s.by = "mod_anna";
  s.seconds = 60;
  s.user_id = "u9";
  const auto v = mod_suggestion_value(s);
  EXPECT_EQ(compact(*v.find("confidence")), "0.875");
  EXPECT_EQ(compact(*v.find("state")), R"("done")");
  EXPECT_EQ(compact(*v.find("seconds")), "60");
  EXPECT_EQ(compact(*v.find("by")), R"("mod_anna")");
  EXPECT_EQ(v.as_object()->size(), 17u);
}

TEST(PlatformFailures, OneLinePerFailedResult) {
  using settings::PlatformResult;
  std::vector<PlatformResult> results(3);
  results[0].platform = Platform::Twitch;
  results[0].ok = true;
  results[1] = PlatformResult::failed(Platform::YouTube, {}, "quota", "Daily limit reached.", std::nullopt);
  results[2].platform = Platform::Kick;
  EXPECT_EQ(failed_platform_texts(results),
            (std::vector<std::string>{"YouTube: Daily limit reached.", "Kick: failed"}));
}

TEST(AutoConfigCandidate, ValueForm) {
  AutoConfigCandidate c{.studio_encoder_id = "obs_x264",
                        .encoder_backend = "libx264",
                        .label = "Software (x264)",
                        .family = EncoderFamily::MediaFoundation,
                        .width = 1920,
                        .height = 1080,
                        .fps = 60,
                        .bitrate_kbps = 6000,
                        .frames_tested = 300,
                        .elapsed_ms = 5000,
                        .budget_ms = 16.666666666666668,
                        .encode_ms_avg = 4.5,
                        .encode_ms_p95 = 8,
                        .encode_ms_max = 12,
                        .fps_achieved = 60,
                        .headroom_pct = kNaN,
                        .passed = true,
                        .reason = "fast enough"};
  json::Object view;
  json_map_put_candidates(view, {c});
  EXPECT_EQ(compact(json::Value(view)),
            R"({"candidates":[{"bitrate_kbps":6000,"budget_ms":16.666666666666668,"cpu_pct":null,"elapsed_ms":5000,)"
            R"("encode_ms_avg":4.5,"encode_ms_max":12.0,"encode_ms_p95":8.0,"encoder_backend":"libx264",)"
            R"("family":"media_foundation","fps":60,"fps_achieved":60.0,"frames_tested":300,"gpu_pct":null,)"
            R"x("hardware":false,"headroom_pct":null,"height":1080,"label":"Software (x264)","lagged_frames":0,)x"
            R"("passed":true,"preset":null,"reason":"fast enough","skipped_frames":0,"studio_encoder_id":"obs_x264","width":1920}]})");
}

// The show configuration's own members, checked against what they must read and write.
TEST(ShowConfigMembers, WatchAndAtZero) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const std::string watch_defaults =
      R"({"on":true,"mic_silent_s":120,"camera_black_s":10,"camera_frozen_s":30,"destination_down_s":30})";
  const Case watch[] = {
      {"{}", watch_defaults},
      {"[]", watch_defaults},
      {R"({"On":false})", watch_defaults},
      {"[false]", R"({"on":false,"mic_silent_s":120,"camera_black_s":10,"camera_frozen_s":30,"destination_down_s":30})"},
      {R"({"on":1})", "error: on: invalid type: integer `1`, expected a boolean at line 1 column 7"},
      {R"({"mic_silent_s":-1})", "error: mic_silent_s: invalid value: integer `-1`, expected u32 at line 1 column 18"},
      {R"({"mic_silent_s":4294967296})",
       "error: mic_silent_s: invalid value: integer `4294967296`, expected u32 at line 1 column 26"},
      {R"({"camera_black_s":2.5})", "error: camera_black_s: invalid type: floating point `2.5`, expected u32 at line 1 column 21"},
      {"[true,1,2,3,4,5]", "error: trailing characters at line 1 column 15"},
      {"null", "error: invalid type: null, expected struct LiveWatchConfig at line 1 column 4"},
  };
  for (const Case& c : watch) EXPECT_EQ(rewrite<settings::LiveWatchConfig>(c.input), c.expected) << c.input;
  EXPECT_EQ(rewrite_value<settings::LiveWatchConfig>("[true,1,2,3,4,5]"),
            "error: invalid length 6, expected fewer elements in array");

  const std::string zero_defaults =
      R"({"switch":true,"unmute":false,"start_stream":false,"record":false,"chat":null,"marker":true})";
  const Case at_zero[] = {
      {"{}", zero_defaults},
      {R"({"Switch":false})", zero_defaults},
      {R"({"chat":""})", R"({"switch":true,"unmute":false,"start_stream":false,"record":false,"chat":"","marker":true})"},
      {R"({"marker":true,"marker":false})", "error: duplicate field `marker` at line 1 column 23"},
      {"7", "error: invalid type: integer `7`, expected struct AtZero at line 1 column 1"},
  };
  for (const Case& c : at_zero) EXPECT_EQ(rewrite<settings::AtZero>(c.input), c.expected) << c.input;
  EXPECT_EQ(revalue<settings::AtZero>("{}"),
            R"({"chat":null,"marker":true,"record":false,"start_stream":false,"switch":true,"unmute":false})");
  EXPECT_EQ(revalue<settings::LiveWatchConfig>("{}"),
            R"({"camera_black_s":10,"camera_frozen_s":30,"destination_down_s":30,"mic_silent_s":120,"on":true})");
}

}  // namespace
}  // namespace qv::show
