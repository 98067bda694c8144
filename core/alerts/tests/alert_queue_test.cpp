// The saved alert queue: the start values, required members and defaults of each queue
// record, and the stored document byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "qv/core/alerts/alert_queue.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

const std::string kTuning = R"({"ack_grace_ms":5000,"gap_ms":600,"stale_after_ms":180000,"max_waiting":200})";
const std::string kAlert =
    R"({"alert_id":"a1","event_id":"e1","rule_id":"r1","variation_id":"v1","kind":"follow","platform":"kick",)"
    R"("title":"T","body":"B","image":null,"sound":null,"volume":80,"duration_ms":5000,"layout":"stack","css":"",)"
    R"("tts_text":null,"tts_audio":null,"test":false})";

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AlertQueue, StartsEmptyWithTheStandardTuning) {
  const AlertQueue q;
  EXPECT_EQ(json::write_text(q),
            R"({"tuning":)" + kTuning + R"(,"waiting":[],"playing":null,"paused":false,"muted":false,"next_at":0})");
  EXPECT_EQ(read_ok<AlertQueue>(json::write_text(q)), q);
}

TEST(AlertQueue, ReadsAndRefuses) {
  const std::string empty_tail = R"("waiting":[],"playing":null,"paused":false,"next_at":0)";
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, R"({"tuning":)" + kTuning + "," + empty_tail + "}", "ok"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[],"paused":true,"next_at":-5,"x":[{}]})", "ok"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[],"playing":null,"next_at":0})", "missing field `paused`"},
      {From::Text, R"({"waiting":[],"paused":false,"next_at":0})", "missing field `tuning`"},
      {From::Text, R"({"tuning":{"ack_grace_ms":5000,"stale_after_ms":1,"max_waiting":1},)" + empty_tail + "}",
       "tuning: missing field `gap_ms`"},
      {From::Text, R"({"tuning":{"ack_grace_ms":-1,"gap_ms":0,"stale_after_ms":-1,"max_waiting":0},)" + empty_tail + "}",
       "ok"},
      {From::Text, R"({"tuning":{"ack_grace_ms":1,"gap_ms":0,"stale_after_ms":1,"max_waiting":-1},)" + empty_tail + "}",
       "tuning.max_waiting: invalid value: integer `-1`, expected u64"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":null,"paused":false,"next_at":0})",
       "waiting: invalid type: null, expected a sequence"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[],"paused":false,"muted":null,"next_at":0})",
       "muted: invalid type: null, expected a boolean"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[{"alert":)" + kAlert + R"(,"priority":1}],)" +
                       R"("paused":false,"next_at":0})",
       "waiting[0]: missing field `enqueued_at`"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[{"alert":)" + kAlert +
                       R"(,"priority":2147483648,"enqueued_at":1}],"paused":false,"next_at":0})",
       "waiting[0].priority: invalid value: integer `2147483648`, expected i32"},
      {From::Text, R"({"tuning":)" + kTuning + R"(,"waiting":[],"playing":{"alert":)" + kAlert +
                       R"(,"started_at":1,"deadline":2},"paused":false,"next_at":0})",
       "playing: missing field `acknowledged`"},
      {From::Text, "[" + kTuning + R"(,[],null,false,false])", "invalid length 5, expected struct AlertQueue with 6 elements"},
      {From::Text, "[" + kTuning + R"(,[],null,false])", "invalid length 5, expected struct AlertQueue with 6 elements"},
      {From::Text, "[" + kTuning + R"(,[],null,false,true,7])", "ok"},
      {From::Text, R"({"tuning":)" + kTuning + "," + empty_tail + "} {}", "trailing characters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<AlertQueue>(c.from, c.input), c.outcome) << c.input;
  }
}

TEST(AlertQueue, StoredDocumentRoundTripsByteForByte) {
  std::string stored = fixture("alert_queue.json");
  while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
  const AlertQueue q = read_ok<AlertQueue>(stored);
  ASSERT_EQ(q.waiting.size(), 2u);
  EXPECT_EQ(q.waiting.front().priority, -1);
  EXPECT_EQ(q.waiting.back().alert.alert_id, "a3");
  ASSERT_TRUE(q.playing);
  EXPECT_TRUE(q.playing->acknowledged);
  EXPECT_TRUE(q.muted);
  EXPECT_EQ(json::write_text(q), stored);
}

TEST(AlertQueue, UnknownMembersAreDroppedOnSave) {
  const std::string with_extra = R"({"tuning":{"ack_grace_ms":1,"gap_ms":2,"stale_after_ms":3,"max_waiting":4,"old":1},)"
                                 R"("waiting":[{"alert":)" +
                                 kAlert.substr(0, kAlert.size() - 1) +
                                 R"(,"legacy":true},"priority":0,"enqueued_at":9,"note":"x"}],"version":2,)"
                                 R"("paused":false,"next_at":0})";
  EXPECT_EQ(json::write_text(read_ok<AlertQueue>(with_extra)),
            R"({"tuning":{"ack_grace_ms":1,"gap_ms":2,"stale_after_ms":3,"max_waiting":4},"waiting":[{"alert":)" +
                kAlert + R"(,"priority":0,"enqueued_at":9}],"playing":null,"paused":false,"muted":false,"next_at":0})");
}

}  // namespace
}  // namespace qv::alerts
