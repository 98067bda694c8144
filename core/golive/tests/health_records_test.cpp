// Stream health history records: destination snapshots and the stream record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/golive/destination_health.hpp"
#include "qv/core/golive/stream_health.hpp"
#include "qv/json/write.hpp"

namespace qv::golive {
namespace {

struct ErrorCase {
  std::string input;
  const char* error;
};

const char* const kSnapshot =
    R"({"platform":"Twitch","target":"chan","state":"live","kbps":4500,"dropped_frames":1,"total_frames":100,)"
    R"("reconnects":0})";

std::string list_error(const std::string& text) {
  auto r = read_destination_health_list(text);
  return r ? "ok" : r.error().text_with_path();
}

TEST(DestinationHealthSnapshot, RequiredMembersOnlyWritesAllTenKeys) {
  auto r = read_destination_health_list(std::string("[") + kSnapshot + "]");
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->size(), 1u);
  const auto& s = r->front();
  EXPECT_FALSE(s.rtt_ms || s.lost_pct || s.last_error);
  EXPECT_EQ(json::write_text(s),
            R"({"platform":"Twitch","target":"chan","state":"live","kbps":4500,"dropped_frames":1,)"
            R"("total_frames":100,"rtt_ms":null,"lost_pct":null,"reconnects":0,"last_error":null})");
}

TEST(DestinationHealthSnapshot, LostShareKeepsItsFloatDigits) {
  struct Case {
    float lost;
    const char* written;
  };
  const Case cases[] = {{3.0f, "3.0"}, {3.2f, "3.2"}, {std::numeric_limits<float>::quiet_NaN(), "null"},
                        {std::numeric_limits<float>::infinity(), "null"}};
  for (const auto& c : cases) {
    DestinationHealthSnapshot s;
    s.lost_pct = c.lost;
    const std::string text = json::write_text(s);
    EXPECT_NE(text.find(std::string("\"lost_pct\":") + c.written + ","), std::string::npos) << text;
    auto back = read_destination_health_list("[" + text + "]");
    ASSERT_TRUE(back.has_value()) << text;
    if (std::isfinite(c.lost)) {
      EXPECT_EQ(back->front().lost_pct, c.lost);
    } else {
      EXPECT_FALSE(back->front().lost_pct);
    }
  }
  auto r = read_destination_health_list(
      R"([["p","t","s",1,2,3,null,3,0,null]])");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(json::write_text(r->front()).find(R"("lost_pct":3.0)") != std::string::npos, true);
}

TEST(DestinationHealthSnapshot, ListErrors) {
  const std::string base = kSnapshot;
  auto with = [&](const std::string& extra) { return "[" + base.substr(0, base.size() - 1) + "," + extra + "}]"; };
  const ErrorCase cases[] = {
      {"null", "invalid type: null, expected a sequence at line 1 column 4"},
      {"[5]", "[0]: invalid type: integer `5`, expected struct DestinationHealthSnapshot at line 1 column 2"},
      {R"([{"platform":"p","target":"t"}])", "[0]: missing field `state` at line 1 column 30"},
      {R"([{"platform":"p","target":"t","state":"s","kbps":4500.5}])",
       "[0].kbps: invalid type: floating point `4500.5`, expected u32 at line 1 column 55"},
      {R"([{"platform":"p","target":"t","state":"s","kbps":4294967296}])",
       "[0].kbps: invalid value: integer `4294967296`, expected u32 at line 1 column 59"},
      {with(R"("reconnects":0)"), "[0]: duplicate field `reconnects` at line 1 column 130"},
      {R"([["p","t","s",1,2,3,null,null,0]])",
       "[0]: invalid length 9, expected struct DestinationHealthSnapshot with 10 elements at line 1 column 32"},
      {R"([["p","t","s",1,2,3,null,null,0,null,1]])", "[0]: trailing characters at line 1 column 38"},
      // One bad element fails the whole list.
      {"[" + base + R"(,{"platform":1}])", "[1].platform: invalid type: integer `1`, expected a string at line 1 column 132"},
  };
  for (const auto& c : cases) EXPECT_EQ(list_error(c.input), c.error) << c.input;
  EXPECT_EQ(list_error("[]"), "ok");
  EXPECT_EQ(list_error(with(R"("extra":[{"a":[1]}],"rtt_ms":null)")), "ok");
}

const char* const kRequired =
    R"({"id":"s1","started_at":1700000000000,"duration_s":60,"platforms":["twitch","kick"],"live":true,)"
    R"("unclean_end":false,"fps_target":30,"canvas":"1920x1080","sample_rate_hz":48000,"dropped_frames":0,)"
    R"("skipped_frames":1,"lagged_frames":2,"rendered_frames":1800,"avg_fps":60,"cpu_pct":12.5,)"
    R"("memory_mb":512,"frame_ms":4.2,"destinations":[],"issues":[]})";

TEST(StreamHealthRecord, RequiredMembersOnlyWritesAllKeys) {
  auto r = json::read_text<StreamHealthRecord>(kRequired);
  ASSERT_TRUE(r.has_value()) << r.error().text();
  EXPECT_FALSE(r->ended_at || r->encoder_id);
  EXPECT_TRUE(r->destination_log.empty());
  EXPECT_EQ(r->avg_fps, 60.0);
  EXPECT_EQ(r->platforms, (std::vector<Platform>{Platform::Twitch, Platform::Kick}));
  const std::string written = json::write_text(*r);
  EXPECT_EQ(written,
            R"({"id":"s1","started_at":1700000000000,"ended_at":null,"duration_s":60,"platforms":["twitch","kick"],)"
            R"("live":true,"unclean_end":false,"fps_target":30,"canvas":"1920x1080","encoder_id":null,)"
            R"("sample_rate_hz":48000,"dropped_frames":0,"skipped_frames":1,"lagged_frames":2,"rendered_frames":1800,)"
            R"("avg_fps":60.0,"cpu_pct":12.5,"memory_mb":512,"frame_ms":4.2,"destinations":[],"issues":[],)"
            R"("destination_log":[]})");
  auto back = json::read_text<StreamHealthRecord>(written);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, *r);
}

TEST(StreamHealthRecord, UnknownRatesAreWrittenAsNullAndReadBack) {
  auto r = json::read_text<StreamHealthRecord>(kRequired).value();
  r.avg_fps = std::numeric_limits<double>::quiet_NaN();
  r.frame_ms = std::numeric_limits<double>::infinity();
  const std::string written = json::write_text(r);
  EXPECT_NE(written.find(R"("avg_fps":null)"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("frame_ms":null)"), std::string::npos) << written;
  auto back = json::read_text<StreamHealthRecord>(written);
  ASSERT_TRUE(back.has_value()) << back.error().text();
  EXPECT_TRUE(std::isnan(back->avg_fps));
  EXPECT_TRUE(std::isnan(back->frame_ms));
  auto tree = json::read_value<StreamHealthRecord>(json::to_value(r));
  ASSERT_TRUE(tree.has_value()) << tree.error().text();
  EXPECT_TRUE(std::isnan(tree->avg_fps));
}

TEST(StreamHealthRecord, Errors) {
  const std::string req = kRequired;
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = req;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  auto erase = [](std::string s, const std::string& part) { return s.erase(s.find(part), part.size()); };
  auto error = [](const std::string& text) {
    auto r = json::read_text<StreamHealthRecord>(text);
    return r ? std::string("ok") : r.error().text();
  };
  struct Case {
    std::string input;
    std::string error;  // the words before the position
  };
  const Case cases[] = {
      {replace(R"("issues":[])", R"("issues":[],"destination_log":null)"),
       "invalid type: null, expected a sequence"},
      {replace(R"("id":"s1",)", R"("id":"s1","id":"s1",)"), "duplicate field `id`"},
      // Without `started_at` and `issues`, the first in declared order is named.
      {erase(erase(req, R"("started_at":1700000000000,)"), R"(,"issues":[])"), "missing field `started_at`"},
      {replace(R"("fps_target":30)", R"("fps_target":30.0)"), "invalid type: floating point `30.0`, expected u32"},
      {replace(R"("fps_target":30)", R"("fps_target":-1)"), "invalid value: integer `-1`, expected u32"},
      {replace(R"("fps_target":30)", R"("fps_target":4294967296)"),
       "invalid value: integer `4294967296`, expected u32"},
      {replace(R"(["twitch","kick"])", R"(["Twitch"])"),
       "unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`"},
      {"true", "invalid type: boolean `true`, expected struct StreamHealthRecord"},
  };
  for (const auto& c : cases) {
    const std::string got = error(c.input);
    EXPECT_EQ(got.substr(0, got.find(" at line")), c.error) << c.input;
  }
  EXPECT_EQ(error(std::string(kRequired).insert(1, R"("ended_at":null,"encoder_id":null,"x":{"a":[1]},)")), "ok");
}

TEST(StreamHealthRecord, ArrayFormMayLeaveOffTheLog) {
  const std::string elements =
      R"("s1",1,null,60,[],false,false,30,"1280x720",null,48000,0,0,0,0,30,1.5,100,3.3,[],[])";
  auto r = json::read_text<StreamHealthRecord>("[" + elements + "]");
  ASSERT_TRUE(r.has_value()) << r.error().text();
  EXPECT_TRUE(r->destination_log.empty());
  auto shorter = json::read_text<StreamHealthRecord>("[" + elements.substr(0, elements.size() - 3) + "]");
  ASSERT_FALSE(shorter.has_value());
  EXPECT_EQ(shorter.error().message, "invalid length 20, expected struct StreamHealthRecord with 22 elements");
  auto log = json::read_text<StreamHealthRecord>("[" + elements + R"(,[["d","D",5,true],{"id":"e","name":"E","at":6}]])");
  ASSERT_FALSE(log.has_value());
  EXPECT_EQ(log.error().text_with_path(), "[21][1]: missing field `on` at line 1 column 131");
}

TEST(StreamHealthRecord, UncleanEndIsNotedOnce) {
  StreamHealthRecord r;
  r.live = true;
  r.ended_at = 5;
  r.issues = {"dropped_frames"};
  mark_unclean_end(r);
  mark_unclean_end(r);
  EXPECT_FALSE(r.live);
  EXPECT_TRUE(r.unclean_end);
  EXPECT_EQ(r.ended_at, 5);
  EXPECT_EQ(r.issues, (std::vector<std::string>{"dropped_frames", "unclean_end"}));
}

}  // namespace
}  // namespace qv::golive
