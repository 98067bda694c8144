#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "qv/engine/speech/chat_speech_step.hpp"
#include "speech_fixture.hpp"

namespace qv::engine::test {
namespace {

class ChatSpeechStepTest : public SpeechTest {
 protected:
  Event chat_from(const std::string& user_id) {
    Event e;
    e.id = "ev-" + user_id;
    e.platform = Platform::Twitch;
    e.source_id = "src-" + user_id;
    e.occurred_at = e.received_at = 1'700'000'000'000;
    kinds::ChatMessage chat;
    chat.actor.platform = Platform::Twitch;
    chat.actor.id = user_id;
    chat.actor.login = "viewer_" + user_id;
    chat.actor.display_name = "Viewer " + user_id;
    chat.content.text = "hello from " + user_id;
    e.kind = std::move(chat);
    // The intake stores a message before its speech step.
    auto stored = store::insert_event(*db_, e);
    EXPECT_TRUE(stored && *stored);
    return e;
  }
  // Everyone's chat is read; each case sets speech on or off itself.
  void SetUp() override {
    SpeechTest::SetUp();
    engine_->write_pipeline_state()->bot.tts.chat.mode = bot::ChatTtsMode::Everyone;
  }
  void speak(const std::string& user_id) { run(speak_chat_message(*engine_, chat_from(user_id))); }
  // The text of the next waiting item, if one waits.
  std::optional<std::string> queued_text() {
    auto next = speech_->queue.lock()->next(1'700'000'000'000, 0);
    const auto* out = std::get_if<ChatTtsHandOut>(&next);
    if (out == nullptr) return std::nullopt;
    // Settled at once, so the next case finds nothing in progress.
    (void)speech_->queue.lock()->resolve(out->number, std::nullopt, false, 1'700'000'000'000, 0);
    return out->text;
  }
  void set_paused(bool paused) { run(pause(*engine_, paused)); }
  void hold_for_approval(std::uint64_t queue_limit) {
    auto state = engine_->write_pipeline_state();
    state->bot.tts.hold_for_approval = true;
    state->bot.tts.chat.queue_limit = queue_limit;
  }

 private:
  static boost::asio::awaitable<void> pause(Engine engine, bool paused) {
    auto queue = co_await engine.state().alert_queue.lock();
    queue->paused = paused;
  }
};

TEST_F(ChatSpeechStepTest, QueuesUnlessMutedOrPanicPausesSpeech) {
  struct Case {
    const char* name;
    bool muted;
    bool paused;
    bool panic;
    bool queued;
  };
  const Case cases[] = {
      {"plain", false, false, false, true},
      {"alerts paused but not muted", false, true, false, true},
      {"alerts muted", true, false, false, false},
      {"panic pauses speech", false, false, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    set_speech(true, true, c.panic);
    set_muted(c.muted);
    set_paused(c.paused);
    speak("u" + std::to_string(++n));
    const auto text = queued_text();
    EXPECT_EQ(text.has_value(), c.queued) << c.name;
    if (text) {
      EXPECT_NE(text->find("hello from"), std::string::npos) << c.name;
    }
  }
}

TEST_F(ChatSpeechStepTest, HeldMessagesWaitOnTheListUpToItsLimit) {
  set_speech(true, true);
  hold_for_approval(0);  // counts as one
  speak("a");
  speak("b");
  EXPECT_EQ(pending_ids().size(), 1u) << "the list was full after the first";
  EXPECT_FALSE(queued_text()) << "a held message isn't read before approval";
  const auto sent = next_text("tts_pending");
  ASSERT_TRUE(sent);
  EXPECT_NE(sent->text.find("Viewer a"), std::string::npos);

  set_muted(true);
  hold_for_approval(5);
  speak("c");
  EXPECT_EQ(pending_ids().size(), 1u) << "muted alerts hold nothing";
}

TEST(ChatSpeechSenderKey, UserIdThenLoginThenName) {
  Actor a;
  a.display_name = "Ana";
  EXPECT_EQ(chat_speech_sender_key(Platform::Kick, a), "kick:Ana");
  a.login = "ana";
  EXPECT_EQ(chat_speech_sender_key(Platform::Kick, a), "kick:ana");
  a.id = "42";
  EXPECT_EQ(chat_speech_sender_key(Platform::Kick, a), "kick:42");
}

}  // namespace
}  // namespace qv::engine::test
