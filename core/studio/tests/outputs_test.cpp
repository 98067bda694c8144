// Output status, engine figures, clips, markers and the import undo file.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/clip_file.hpp"
#include "qv/core/studio/engine_stats.hpp"
#include "qv/core/studio/output_state.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/core/studio/undo_record.hpp"

namespace qv::studio {
namespace {

using qv::testkit::value_text;

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OutputState, FailureMembersAppearOnlyWhenTheySaySomething) {
  OutputState running{.active = true, .bytes = 1u << 20, .frames = 60};
  OutputState failed{.reason = "Connection refused", .failed = true, .attempts = 3};
  failed.link = Link{.rtt_ms = 40, .lost_pct = 0.5F, .resent_pct = std::numeric_limits<float>::quiet_NaN()};
  OutputState delayed{.refused = true, .delay_mb = 1.5F};
  const std::pair<OutputState, const char*> cases[] = {
      {running, R"({"active":true,"bytes":1048576,"dropped":0,"frames":60,"link":null,"reconnecting":false})"},
      {failed,
       R"({"active":false,"attempts":3,"bytes":0,"dropped":0,"failed":true,"frames":0,)"
       R"("link":{"lost_pct":0.5,"resent_pct":null,"rtt_ms":40},"reason":"Connection refused","reconnecting":false})"},
      {delayed,
       R"({"active":false,"bytes":0,"delay_mb":1.5,"dropped":0,"frames":0,"link":null,"reconnecting":false,"refused":true})"},
  };
  for (const auto& [state, written] : cases) EXPECT_EQ(json::write_compact(state.serialize()), written);
}

TEST(EngineStats, IdleEngineLeavesOutMissesAndRestarts) {
  EngineStats idle;
  idle.frame_ms = std::numeric_limits<double>::quiet_NaN();
  idle.missed_recent = json::Object{{"render", json::Array{}}};
  EXPECT_EQ(json::write_compact(idle.serialize()),
            R"({"cpu":0.0,"encode_ms":0.0,"encoded":0,"encoding_ms":0,"fps":0.0,"frame_ms":null,"frames":0,)"
            R"("lagged":0,"memory_mb":0,"missed_recent":{"render":[]},"recovered":0,"restarts":0,"skipped":0})");

  EngineStats busy;
  busy.restarted = {{"Cam", 2}};
  busy.missed_encode = 4;
  busy.gpu_pct = 0.0;
  busy.missed_reason = "Encoding is overloaded";
  const std::string text = json::write_compact(busy.serialize());
  for (const char* part : {R"("restarted":[{"count":2,"name":"Cam"}])", R"("missed_encode":4)", R"("gpu_pct":0.0)",
                           R"("missed_reason":"Encoding is overloaded")", R"("missed_recent":null)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  for (const char* absent : {"missed_render", "missed_gpu", "gpu_warning", "missed_detail"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
}

TEST(ClipsAndMarkers, WriteEveryMember) {
  EXPECT_EQ(value_text(ClipFile{"a.mp4", "a", ClipKind::Vertical, "mp4", 1234, -5, true}),
            R"({"ext":"mp4","has_captions":true,"id":"a.mp4","kind":"vertical","modified":-5,"name":"a","size":1234})");
  EXPECT_EQ(value_text(StreamMarker{.id = 1, .at = 1700000000000, .kind = MarkerKind::FirstChatter, .label = "hi"}),
            R"({"at":1700000000000,"clip":false,"id":1,"kind":"first_chatter","label":"hi","offset_ms":null,)"
            R"("platform":null})");
  EXPECT_EQ(value_text(StreamMarker{.offset_ms = 65000, .kind = MarkerKind::ChatSpike, .platform = Platform::Kick, .clip = true}),
            R"({"at":0,"clip":true,"id":0,"kind":"chat_spike","label":"","offset_ms":65000,"platform":"kick"})");
}

TEST(UndoRecord, WritesTheFileForm) {
  UndoRecord full{"tok-1_A", "c9", "Pack \"Neo\"", "c1", "p2", {"o1", "o2"}};
  EXPECT_EQ(full.to_text(), fixture("undo_full.json"));
  UndoRecord bare{"t", "c9", "Neo", std::nullopt, "p2", {}};
  EXPECT_EQ(bare.to_text(), fixture("undo_bare.json"));
}

TEST(UndoRecord, TokensNameAFileInsideTheUndoFolder) {
  const std::string longest(80, 'a');
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"abc-DEF_09", "abc-DEF_09.json"},
      {longest, longest + ".json"},
      {std::string(81, 'a'), std::nullopt},
      {"", std::nullopt},
      {"../x", std::nullopt},
      {"a/b", std::nullopt},
      {"a.b", std::nullopt},
      {"a b", std::nullopt},
      {"\xc3\xa9", std::nullopt},
  };
  for (const auto& [token, name] : cases) {
    auto r = undo_file_path("/data", token);
    EXPECT_EQ(r ? r->string() : r.error(),
              name ? "/data/studio/overlay-undo/" + *name : "undo_token: not a valid undo token.")
        << token;
  }
}

}  // namespace
}  // namespace qv::studio
