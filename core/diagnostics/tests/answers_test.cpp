// Import preview, music and OBS design answers, skip summaries and the two refusals.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "qv/core/diagnostics/import_preview.hpp"
#include "qv/core/diagnostics/music_view.hpp"
#include "qv/core/diagnostics/obs_design_result.hpp"
#include "qv/core/diagnostics/refusals.hpp"
#include "qv/core/diagnostics/skip_summary.hpp"
#include "qv/json/write.hpp"
#include "qv/log/capture.hpp"

namespace qv::diagnostics {
namespace {

TEST(SkipSummary, SortedMembersAndEmptyList) {
  json::Object o;
  o["not_imported"] = json::Value("old");
  serialize_skip_summary(o, {});
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"not_imported":[]})");
  serialize_skip_summary(o, {{"emotes", "no such thing here", 3}, {"songs", "r", 0}});
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"not_imported":[{"count":3,"reason":"no such thing here","what":"emotes"},)"
            R"({"count":0,"reason":"r","what":"songs"}]})");
}

TEST(ImportPreview, NoAccountAndAnEmptySection) {
  ImportPreview p;
  p.preview_id = "pv1";
  p.expires_at = 99;
  p.sections.push_back(ImportSection{});
  EXPECT_EQ(json::write_compact(serialize_import_preview(p)),
            R"({"account":null,"expires_at":99,"not_imported":[],"preview_id":"pv1",)"
            R"("sections":[{"conflict_items":[],"conflicts":0,"found":0,"kind":"commands","needs_match":0,)"
            R"("needs_match_items":[],"new":0,"notes":[],"skipped":0,"skipped_items":[],"waiting":0}],)"
            R"("source":"streamlabs"})");
  p.account = ImportAccount{"Ann", Platform::YouTube};
  p.source = ImportSource::StreamElements;
  const auto v = serialize_import_preview(p);
  EXPECT_EQ(json::write_compact(*v.find("account")), R"({"name":"Ann","platform":"youtube"})");
  EXPECT_EQ(json::write_compact(*v.find("source")), R"("streamelements")");

  json::Object o;
  serialize_skipped_item(o, "needs_match_items", {{"!so", "unknown variable"}});
  json_map_put_kind(o, BotImportKind::LoyaltySettings);
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"kind":"loyalty_settings","needs_match_items":[{"name":"!so","reason":"unknown variable"}]})");
}

TEST(MusicView, NothingSetAndUnknownLevel) {
  MusicView v;
  v.now.level = std::numeric_limits<double>::infinity();
  v.song_problem = "No player found";
  EXPECT_EQ(json::write_compact(serialize_music_view(v)),
            R"({"beat_problem":null,"config":{"beat_input":null,"file":null,"song":"off"},)"
            R"("now":{"artist":null,"level":null,"playing":false,"title":null},"song_problem":"No player found"})");
}

TEST(ObsDesignResult, StepsAndAppliedState) {
  ObsDesignResult r;
  r.steps.push_back({"scenes", "Make scenes", "ok", "3 made"});
  r.applied = json::Value(json::Object{{"design_id", json::Value("d1")}});
  EXPECT_EQ(json::write_compact(serialize_obs_design_result(r)),
            R"({"applied":{"design_id":"d1"},"steps":[{"detail":"3 made","id":"scenes","label":"Make scenes",)"
            R"("status":"ok"}]})");
}

TEST(Refusals, CaptionsAndStudioBusy) {
  const auto captions = caption_file_unreadable("\xff\xfe secret");
  EXPECT_EQ(captions, ApiError::new_(422, "bad_captions", "That clip's caption file can't be read.",
                                     "Delete it and make the captions again."));

  log::LogCapture capture(log::Level::warn);
  const auto busy = studio_status_unavailable("testing the encoder", "stream status", "the window closed");
  EXPECT_EQ(busy, ApiError::new_(409, "studio_busy",
                                 "Couldn't check stream status before testing the encoder: the window closed",
                                 "Wait a moment or restart Studio before retrying."));
  const auto records = capture.with_message("studio output status unavailable; failing closed");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, log::Level::warn);
  EXPECT_EQ(records[0].field("what"), "stream status");
  EXPECT_EQ(records[0].field("error"), "the window closed");
}

}  // namespace
}  // namespace qv::diagnostics
