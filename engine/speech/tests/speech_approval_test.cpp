#include "qv/engine/speech/speech_approval.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "speech_fixture.hpp"

namespace qv::engine::test {
namespace {

using Approval = Result<void, EngineError>;
using Ids = std::vector<std::string>;

const EngineError kNotFound = EngineError::NotFound{"TTS message"};

EngineError conflict(std::string_view message) { return EngineError::Conflict{std::string(message)}; }

class ApprovalTest : public SpeechTest {
 protected:
  Approval resolve(const std::string& id, bool approve) { return run(resolve_pending_tts(*engine_, id, approve)); }
  std::future<Approval> start_approval(const std::string& id) {
    return boost::asio::co_spawn(runtime_.executor(), resolve_pending_tts(*engine_, id, true), boost::asio::use_future);
  }
  static std::vector<SeenFrame> of_type(const std::vector<SeenFrame>& fs, const std::string& type) {
    std::vector<SeenFrame> out;
    for (const auto& f : fs) {
      if (f.type == type) out.push_back(f);
    }
    return out;
  }
  static Ids listed(const SeenFrame& pending) {
    Ids ids;
    if (const json::Array* items = pending.data.as_array()) {
      for (const auto& i : *items) ids.push_back(*i.find("id")->as_string());
    }
    return ids;
  }
};

TEST_F(ApprovalTest, RejectTakesTheItemOnceAndUnknownIdsAreNotFound) {
  hold_text("a", "ev-none", 1);
  hold_text("b", "ev-none", 2);
  EXPECT_TRUE(resolve("a", false));
  EXPECT_EQ(pending_ids(), Ids{"b"});
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(listed(sent[0]), Ids{"b"});

  EXPECT_EQ(resolve("a", false), fail(kNotFound));
  EXPECT_EQ(resolve("zzz", true), fail(kNotFound));
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(frames().empty()) << "nothing spoken";
  EXPECT_TRUE(synth_->spoken().empty());
}

TEST_F(ApprovalTest, ApprovedChatTextIsSpokenWithTheChosenVoice) {
  engine_->write_pipeline_state()->bot.tts.voice = "Brian";
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  add_media("m1");
  synth_->answer_with(SpokenAudio{"m1", 2'000});
  const std::uint64_t before = engine_->next_seq();

  EXPECT_TRUE(resolve("a", true));
  EXPECT_TRUE(pending_ids().empty());
  const auto tts = of_type(frames(), "tts");
  ASSERT_EQ(tts.size(), 1u);
  EXPECT_EQ(tts[0].text, R"({"data":{"audio":"m1","id":"a","text":"text of a"},"seq":)" + std::to_string(before + 1) +
                             R"(,"type":"tts","v":1})");
  const auto request = next_request();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->voice, std::optional<std::string>("Brian"));
  EXPECT_FALSE(request->cloud);
  EXPECT_EQ(synth_->spoken(), Ids{"text of a"});
  EXPECT_TRUE(media_exists("m1")) << "the spoken item's audio is kept";
  EXPECT_EQ(types(texts()), std::vector<std::string>{"tts_pending"});
}

TEST_F(ApprovalTest, ChatTextKeepsWaitingWhileChatSpeechIsOff) {
  struct Case {
    const char* name;
    bool tts, chat, panic, muted;
  };
  const Case cases[] = {
      {"alerts muted", true, true, false, true},
      {"panic mode pauses speech", true, true, true, false},
      {"text-to-speech off", false, true, false, false},
      {"chat text-to-speech off", true, false, false, false},
  };
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  for (const Case& c : cases) {
    set_speech(c.tts, c.chat, c.panic);
    set_muted(c.muted);
    EXPECT_EQ(resolve("a", true), fail(conflict(kChatTtsOffMessage))) << c.name;
    EXPECT_EQ(pending_ids(), Ids{"a"}) << c.name;
  }
  EXPECT_TRUE(synth_->spoken().empty());
  EXPECT_TRUE(frames().empty());
}

TEST_F(ApprovalTest, AlertTextsAndOrphanedTextsAreSpokenEvenWhileMuted) {
  store_tip("ev-tip", "u1");
  hold_text("tip", "ev-tip", 1);
  hold_text("orphan", "ev-gone", 2);
  set_muted(true);
  synth_->answer_with(SpokenAudio{"m9", 1'000});

  EXPECT_TRUE(resolve("tip", true));
  EXPECT_TRUE(resolve("orphan", true));
  EXPECT_TRUE(pending_ids().empty());
  const auto tts = of_type(frames(), "tts");
  ASSERT_EQ(tts.size(), 2u);
  EXPECT_EQ(tts[0].text.substr(0, 50), R"({"data":{"audio":"m9","id":"tip","text":"text of t)");
  EXPECT_EQ(*tts[1].data.find("id")->as_string(), "orphan");
  for (int i = 0; i < 2; ++i) {
    const auto request = next_request();
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->cloud);
    EXPECT_EQ(request->voice, std::nullopt);
  }
  EXPECT_EQ(synth_->spoken(), (Ids{"text of tip", "text of orphan"}));
}

TEST_F(ApprovalTest, BlockedAuthorIsRefusedUntilTheirTextsCanBeRemoved) {
  store_chat("ev1", "u1");
  store_chat("ev2", "u1");
  store_chat("ev3", "u2");
  hold_text("a", "ev1", 1);
  hold_text("b", "ev2", 2);
  hold_text("c", "ev3", 3);
  speech_->cleanup_blocked.lock()->insert({Platform::Twitch, "u1"});

  fail_deletes();
  EXPECT_EQ(resolve("a", true), fail(conflict(kCleanupRetryingMessage)));
  EXPECT_EQ(pending_ids(), (Ids{"a", "b", "c"}));
  EXPECT_TRUE(speech_->cleanup_blocked.lock()->contains({Platform::Twitch, "u1"}));

  heal_deletes();
  EXPECT_EQ(resolve("a", true), fail(kNotFound));
  EXPECT_EQ(pending_ids(), Ids{"c"});
  EXPECT_TRUE(speech_->cleanup_blocked.lock()->empty());
  const auto sent = texts();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(listed(sent[0]), Ids{"c"});
  EXPECT_TRUE(synth_->spoken().empty());
}

TEST_F(ApprovalTest, AnAuthorWithoutUserIdIsNeverBlocked) {
  store_chat("ev1", "");
  hold_text("a", "ev1");
  speech_->cleanup_blocked.lock()->insert({Platform::Twitch, ""});
  EXPECT_TRUE(resolve("a", true));
  EXPECT_EQ(types(frames()), std::vector<std::string>{"tts"});
}

TEST_F(ApprovalTest, FailedSynthesisStillAnnouncesTheTextWithoutAudio) {
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  EXPECT_TRUE(resolve("a", true));
  const auto tts = of_type(frames(), "tts");
  ASSERT_EQ(tts.size(), 1u);
  EXPECT_TRUE(tts[0].data.find("audio")->is_null());
}

TEST_F(ApprovalTest, MutingDuringSynthesisDropsTheSpeechButSucceeds) {
  synth_->hold_answers(true);
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  add_media("m1");
  auto approval = start_approval("a");
  auto request = next_request();
  ASSERT_TRUE(request && request->reply);
  set_muted(true);
  ASSERT_TRUE(request->reply->send(SpokenAudio{"m1", 100}));
  ASSERT_EQ(approval.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_TRUE(approval.get());
  EXPECT_TRUE(of_type(frames(), "tts").empty());
  EXPECT_FALSE(media_exists("m1"));
  EXPECT_TRUE(pending_ids().empty());
  EXPECT_TRUE(synth_->spoken().empty());
}

TEST_F(ApprovalTest, TwoApprovalsOfOneItemSpeakItOnce) {
  synth_->hold_answers(true);
  store_chat("ev1", "u1");
  hold_text("a", "ev1");
  auto first = start_approval("a");
  auto second = start_approval("a");
  auto request = next_request();
  ASSERT_TRUE(request && request->reply);
  ASSERT_TRUE(request->reply->send(std::nullopt));
  ASSERT_EQ(first.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  ASSERT_EQ(second.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  const Approval results[] = {first.get(), second.get()};
  EXPECT_EQ(static_cast<int>(bool(results[0])) + static_cast<int>(bool(results[1])), 1);
  for (const Approval& r : results) {
    if (!r) {
      EXPECT_EQ(r.error(), kNotFound);
    }
  }
  EXPECT_EQ(of_type(frames(), "tts").size(), 1u);
}

}  // namespace
}  // namespace qv::engine::test
