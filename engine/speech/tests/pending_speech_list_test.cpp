#include "qv/engine/speech/pending_speech_list.hpp"

#include <gtest/gtest.h>

#include <string>

#include "speech_fixture.hpp"

namespace qv::engine::test {
namespace {

using PendingListTest = SpeechTest;

TEST_F(PendingListTest, EmptyListSendsAnEmptyUnnumberedFrame) {
  run(publish_tts_pending(*engine_));
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, R"({"data":[],"type":"tts_pending","v":1})");
  EXPECT_TRUE(frames().empty()) << "nothing numbered for the overlays";
}

TEST_F(PendingListTest, ItemsListOldestFirstWithDefaultsForMissingSender) {
  hold_text("b", "ev-b", 20, "kick", "Ana", "$5.00");
  hold_text("a", "ev-a", 10);
  run(publish_tts_pending(*engine_));
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text,
            R"({"data":[)"
            R"({"amount":null,"event_id":"ev-a","id":"a","name":"Someone","platform":"quorvel","received_at":10,)"
            R"("text":"text of a"},)"
            R"({"amount":"$5.00","event_id":"ev-b","id":"b","name":"Ana","platform":"kick","received_at":20,)"
            R"("text":"text of b"}],"type":"tts_pending","v":1})");
}

TEST_F(PendingListTest, AtMostTheOldest500AreListed) {
  for (int i = 600; i >= 1; --i) hold_text("p" + std::to_string(i), "ev", i);
  auto list = run(tts_pending(*engine_));
  ASSERT_TRUE(list) << list.error().text();
  const json::Array* items = list->as_array();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 500u);
  EXPECT_EQ(*items->front().find("id")->as_string(), "p1");
  EXPECT_EQ(*items->back().find("id")->as_string(), "p500");
}

TEST_F(PendingListTest, AFailedReadSendsNothing) {
  sql("ALTER TABLE tts_pending RENAME TO tts_pending_gone");
  EXPECT_FALSE(run(tts_pending(*engine_)));
  run(publish_tts_pending(*engine_));
  EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace qv::engine::test
