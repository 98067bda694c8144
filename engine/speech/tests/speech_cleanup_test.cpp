#include "qv/engine/speech/speech_cleanup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/engine/speech/speech_approval.hpp"
#include "speech_fixture.hpp"

namespace qv::engine::test {
namespace {

using Ids = std::vector<std::string>;

class CleanupTest : public SpeechTest {
 protected:
  void drop(const std::string& user_id, Platform platform = Platform::Twitch) {
    run(drop_pending_tts_for_user(*engine_, platform, user_id));
  }
  bool blocked(const std::string& user_id) {
    return speech_->cleanup_blocked.lock()->contains({Platform::Twitch, user_id});
  }
};

TEST_F(CleanupTest, AnEmptyUserIdChangesNothing) {
  store_chat("ev1", "");
  hold_text("a", "ev1");
  drop("");
  EXPECT_EQ(pending_ids(), Ids{"a"});
  EXPECT_TRUE(texts().empty());
}

TEST_F(CleanupTest, AViewerWithoutWaitingTextsIsUnblockedQuietly) {
  speech_->cleanup_blocked.lock()->insert({Platform::Twitch, "u1"});
  drop("u1");
  EXPECT_FALSE(blocked("u1"));
  EXPECT_TRUE(texts().empty()) << "nothing deleted, no list sent";
}

TEST_F(CleanupTest, RemovesOnlyThatViewersChatTextsAndSendsTheListOnce) {
  store_chat("ev1", "u1");
  store_chat("ev2", "u1");
  store_chat("ev3", "u2");
  store_chat("ev4", "u1", Platform::Kick);
  store_tip("ev5", "u1");
  hold_text("a", "ev1", 1);
  hold_text("b", "ev2", 2);
  hold_text("c", "ev3", 3);
  hold_text("d", "ev4", 4);
  hold_text("e", "ev5", 5);

  EngineChatSpeechCleanup cleanup(*engine_);
  run(cleanup.drop_pending_tts_for_user(Platform::Twitch, "u1"));
  EXPECT_EQ(pending_ids(), (Ids{"c", "d", "e"}));
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, "tts_pending");
  EXPECT_EQ(sent[0].data.as_array()->size(), 3u);
}

TEST_F(CleanupTest, AFailedDeletionBlocksNotifiesAndIsRetried) {
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  fail_deletes();
  drop("u1");
  EXPECT_TRUE(blocked("u1"));
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text,
            R"({"data":{"detail":"Pending approval items for that user are blocked and cleanup will retry )"
            R"(automatically.","level":"warn","message":"Couldn't clear held chat TTS for moderated user"},)"
            R"("type":"notice","v":1})");

  heal_deletes();
  const auto list = next_text("tts_pending");
  ASSERT_TRUE(list) << "a retry removed the texts";
  EXPECT_TRUE(list->data.as_array()->empty());
  EXPECT_TRUE(pending_ids().empty());
  EXPECT_FALSE(blocked("u1"));
}

TEST_F(CleanupTest, AfterThreeFailedRetriesTheViewerStaysBlockedUntilAnApproval) {
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  fail_deletes();
  drop("u1");
  run(engine_->tasks_idle());  // the retries gave up
  EXPECT_TRUE(blocked("u1"));
  EXPECT_EQ(pending_ids(), Ids{"a"});
  EXPECT_EQ(types(texts()), std::vector<std::string>{"notice"}) << "failed retries are silent";

  heal_deletes();
  EXPECT_EQ(run(resolve_pending_tts(*engine_, "a", true)), fail(EngineError(EngineError::NotFound{"TTS message"})));
  EXPECT_TRUE(pending_ids().empty());
  EXPECT_FALSE(blocked("u1"));
}

}  // namespace
}  // namespace qv::engine::test
