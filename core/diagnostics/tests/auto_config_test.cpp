// The auto-config journal and the auto-config status value.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "qv/core/diagnostics/auto_config_view.hpp"
#include "qv/core/diagnostics/output_snapshot.hpp"
#include "qv/json/write.hpp"
#include "qv/testkit/json_assert.hpp"

namespace qv::diagnostics {
namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string outcome(std::string_view text) {
  auto r = read_pending_apply(text);
  return r ? std::string("ok") : r.error().text_with_path();
}

const std::string kSnap =
    R"({"encoder":"x","video_encoder":null,"encoder_settings":{},"scale":null,"fps":30,"video_kbps":2500})";

std::string journal(const std::string& snapshot, const std::string& tail) {
  return R"({"version":1,"snapshot":)" + snapshot + tail;
}

TEST(PendingApply, JournalRoundTripsByteForByte) {
  const std::string text = fixture("auto_config_pending.json");
  auto r = read_pending_apply(text);
  ASSERT_TRUE(r.has_value()) << r.error().text_with_path();
  EXPECT_EQ(r->mode, AutoConfigMode::Record);
  EXPECT_FALSE(r->snapshot.video_encoder);
  EXPECT_FALSE(r->snapshot.scale);
  EXPECT_EQ(r->snapshot.encoder_settings.size(), 2u);
  EXPECT_EQ(write_pending_apply(*r), text);
}

TEST(PendingApply, ReaderCases) {
  const std::string tail = R"(,"mode":"stream","applied_label":"a","saved_at_ms":5})";
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {journal(kSnap, tail), "ok"},
      {journal(kSnap, R"(,"mode":"stream","saved_at_ms":5})"), "missing field `applied_label` at line 1 column 155"},
      {journal(R"({"encoder":"x","encoder_settings":{},"video_kbps":1})", tail),
       "snapshot: missing field `fps` at line 1 column 76"},
      {journal(R"({"encoder":"x","encoder_settings":{},"fps":1,"video_kbps":1})", tail), "ok"},
      {journal(kSnap, R"(,"mode":"Stream","applied_label":"a","saved_at_ms":5})"),
       "mode: unknown variant `Stream`, expected `stream` or `record` at line 1 column 138"},
      {journal(kSnap, R"(,"mode":"streaming","applied_label":"a","saved_at_ms":5})"),
       "mode: unknown variant `streaming`, expected `stream` or `record` at line 1 column 141"},
      {journal(kSnap, R"(,"mode":{"record":null},"applied_label":"a","saved_at_ms":5})"), "ok"},
      {journal(R"({"encoder":"x","encoder_settings":{},"scale":[1,2,3],"fps":1,"video_kbps":1})", tail),
       "snapshot.scale: trailing characters at line 1 column 75"},
      {journal(R"({"encoder":"x","encoder_settings":{},"scale":[1],"fps":1,"video_kbps":1})", tail),
       "snapshot.scale: invalid length 1, expected a tuple of size 2 at line 1 column 72"},
      {journal(R"({"encoder":"x","encoder_settings":null,"fps":1,"video_kbps":1})", tail),
       "snapshot.encoder_settings: invalid type: null, expected a map at line 1 column 62"},
      {journal(R"({"encoder":"x","encoder_settings":[],"fps":1,"video_kbps":1})", tail),
       "snapshot.encoder_settings: invalid type: sequence, expected a map at line 1 column 59"},
      {journal(kSnap, tail) + " {}", "trailing characters at line 1 column 177"},
      {journal(kSnap, tail) + " \n", "ok"},
      {journal(kSnap, R"(,"mode":"stream","applied_label":"a","saved_at_ms":-1})"),
       "saved_at_ms: invalid value: integer `-1`, expected u64 at line 1 column 175"},
      {journal(kSnap, R"(,"mode":"stream","applied_label":"a","saved_at_ms":18446744073709551615})"), "ok"},
      {R"([1,)" + kSnap + R"(,"record","a"])", "invalid length 4, expected struct PendingApply with 5 elements at line 1 column 115"},
      {R"([1,["x",null,{},null,1],"record","a",1])",
       "[1]: invalid length 5, expected struct OutputSnapshot with 6 elements at line 1 column 23"},
      {"null", "invalid type: null, expected struct PendingApply at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.input), c.expected) << c.input;
}

TEST(PendingApply, ScaleReadsWidthFirst) {
  auto r = read_pending_apply(journal(R"({"encoder":"x","encoder_settings":{},"scale":[1280,720],"fps":1,"video_kbps":1})",
                                      R"(,"mode":"stream","applied_label":"a","saved_at_ms":5})"));
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(r->snapshot.scale);
  EXPECT_EQ(r->snapshot.scale->first, 1280u);
  EXPECT_EQ(r->snapshot.scale->second, 720u);
  const auto text = write_pending_apply(*r);
  EXPECT_NE(text.find("\"scale\": [\n      1280,\n      720\n    ],"), std::string::npos) << text;
  auto again = read_pending_apply(text);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, *r);
}

TEST(AutoConfigView, IdleWritesEveryMemberSorted) {
  const auto text = json::write_compact(serialize_auto_config(AutoConfigView{}));
  EXPECT_EQ(text,
            R"({"applied":null,"candidates":[],"confirm_remaining_s":0,"confirmed":false,"current_label":null,)"
            R"("duration_ms":null,"elapsed_ms":0,"error":null,"estimated_total_ms":0,"first_minute_drops":0,)"
            R"("first_minute_lags":0,"job_id":null,"mode":"stream","phase":null,"picked":null,"progress_pct":0,)"
            R"("restored":null,"rollback_offered":false,"rollback_reason":null,"rollback_trigger":null,"state":"idle",)"
            R"("upload_check":null,"upload_error":null,"watch_remaining_s":0})");
}

TEST(AutoConfigView, RollbackTriggersAndStates) {
  struct Case {
    AutoConfigState state;
    std::optional<RollbackTrigger> trigger;
    const char* state_text;
    const char* trigger_text;
  } cases[] = {
      {AutoConfigState::RolledBack, RollbackTrigger::UserUndo, R"("rolled_back")", R"("user_undo")"},
      {AutoConfigState::RolledBack, RollbackTrigger::Timeout, R"("rolled_back")", R"("timeout")"},
      {AutoConfigState::RolledBack, RollbackTrigger::DroppedFrames, R"("rolled_back")", R"("dropped_frames")"},
      {AutoConfigState::Applied, std::nullopt, R"("applied")", "null"},
  };
  for (const auto& c : cases) {
    AutoConfigView v;
    v.state = c.state;
    v.rollback_trigger = c.trigger;
    const auto value = serialize_auto_config(v);
    EXPECT_EQ(json::write_compact(*value.find("state")), c.state_text);
    EXPECT_EQ(json::write_compact(*value.find("rollback_trigger")), c.trigger_text);
  }
}

TEST(AutoConfigView, PickAndCandidateForms) {
  AutoConfigView v;
  AutoConfigRecommendation pick;
  pick.encoder = "jim_nvenc";
  pick.studio_encoder_id = "nvenc";
  pick.label = "NVENC";
  pick.headroom_pct = std::numeric_limits<double>::quiet_NaN();
  pick.limited_by = LimitedBy::PlatformCap;
  pick.width = 1920;
  v.picked = pick;
  AutoConfigCandidate cand;
  cand.family = EncoderFamily::MediaFoundation;
  cand.headroom_pct = std::numeric_limits<double>::infinity();
  cand.budget_ms = 16.5;
  v.candidates.push_back(cand);
  AutoConfigAppliedSummary applied;
  applied.encoder = "x";
  applied.scale = Scale{1280, 720};
  applied.encoder_settings["b"] = json::Value(1);
  applied.encoder_settings["a"] = json::Value("z");
  v.applied = applied;
  const auto value = serialize_auto_config(v);
  EXPECT_EQ(json::write_compact(*value.find("picked")),
            R"({"encoder":"jim_nvenc","encoder_settings":{},"fps":0,"headroom_pct":null,"height":0,"label":"NVENC",)"
            R"("limited_by":"platform_cap","preset":null,"scale":null,"studio_encoder_id":"nvenc","video_encoder":null,)"
            R"("video_kbps":0,"why":"","width":1920})");
  EXPECT_EQ(json::write_compact(*value.find("candidates")),
            R"([{"bitrate_kbps":0,"budget_ms":16.5,"cpu_pct":null,"elapsed_ms":0,"encode_ms_avg":0.0,)"
            R"("encode_ms_max":0.0,"encode_ms_p95":0.0,"encoder_backend":"","family":"media_foundation",)"
            R"("fps":0,"fps_achieved":0.0,"frames_tested":0,"gpu_pct":null,"hardware":false,"headroom_pct":null,)"
            R"("height":0,"label":"","lagged_frames":0,"passed":false,"preset":null,"reason":"","skipped_frames":0,)"
            R"("studio_encoder_id":"","width":0}])");
  EXPECT_EQ(json::write_compact(*value.find("applied")),
            R"({"encoder":"x","encoder_settings":{"a":"z","b":1},"fps":0,"label":"","scale":[1280,720],)"
            R"("video_encoder":null,"video_kbps":0})");

  json::Object o;
  json_map_put_applied(o, "restored", std::nullopt);
  json_map_put_picked(o, std::nullopt);
  show::json_map_put_candidates(o, {});
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"candidates":[],"picked":null,"restored":null})");
}

}  // namespace
}  // namespace qv::diagnostics
