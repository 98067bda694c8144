#include "qv/engine/speech/chat_tts_task.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qv/engine/speech/chat_tts_control.hpp"
#include "qv/json/write.hpp"
#include "speech_fixture.hpp"

namespace qv::engine::test {
namespace {

class ChatTtsTaskTest : public SpeechTest {
 protected:
  void start_task() { engine_->spawn(chat_tts_task(*engine_)); }
  void queue(const std::string& id, const std::string& user) {
    ChatTtsItem item{id, "say " + id, "ev-" + id, std::nullopt, user, Platform::Twitch};
    ASSERT_EQ(queue_chat_tts(*engine_, item, "twitch:" + user + id, 9, 0, clock_.now_ms()), ChatTtsPush::Queued);
  }
};

TEST_F(ChatTtsTaskTest, SpeaksQueuedItemsInOrderWithFreshSequenceNumbers) {
  synth_->answer_with(SpokenAudio{"m1", 0});
  engine_->write_pipeline_state()->bot.tts.voice = "Amy";
  const std::uint64_t before = engine_->next_seq();
  queue("a", "u1");
  queue("b", "u2");
  queue("c", "u1");
  start_task();

  std::uint64_t last = before;
  for (const char* id : {"a", "b", "c"}) {
    const auto tts = next_frame("tts");
    ASSERT_TRUE(tts) << id;
    EXPECT_EQ(tts->text, R"({"data":{"audio":"m1","id":")" + std::string(id) + R"(","text":"say )" + id +
                             R"("},"seq":)" + std::to_string(last + 1) + R"(,"type":"tts","v":1})");
    last = *tts->seq;
  }
  EXPECT_EQ(synth_->spoken(), (std::vector<std::string>{"say a", "say b", "say c"}));
  const auto request = next_request();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->voice, std::optional<std::string>("Amy"));
}

TEST_F(ChatTtsTaskTest, WithoutVoicesTheTextIsAnnouncedForTheBrowsersVoice) {
  speech_->set_synth(nullptr);
  start_task();
  queue("a", "u1");
  const auto tts = next_frame("tts");
  ASSERT_TRUE(tts);
  EXPECT_EQ(json::write_compact(tts->data), R"({"audio":null,"id":"a","text":"say a"})");
}

TEST_F(ChatTtsTaskTest, AWakeDuringPacingMakesTheTaskAskAgain) {
  engine_->write_pipeline_state()->bot.tts.chat.global_cooldown_s = 10;
  start_task();
  queue("a", "u1");
  ASSERT_TRUE(next_frame("tts"));
  queue("b", "u2");
  // Ten real seconds would pass the 5 s limit below: only the wake-up can get "b" out.
  clock_.advance(std::chrono::seconds(10));
  wake_chat_tts(*engine_);
  const auto tts = next_frame("tts");
  ASSERT_TRUE(tts);
  EXPECT_EQ(*tts->data.find("id")->as_string(), "b");
}

TEST_F(ChatTtsTaskTest, MutedOrSwitchedOffSpeechResumesWhenWoken) {
  struct Case {
    const char* name;
    std::function<void(ChatTtsTaskTest&)> stop;
    std::function<void(ChatTtsTaskTest&)> resume;
  };
  const Case cases[] = {
      {"alerts muted", [](ChatTtsTaskTest& t) { t.set_muted(true); }, [](ChatTtsTaskTest& t) { t.set_muted(false); }},
      {"chat speech off", [](ChatTtsTaskTest& t) { t.set_speech(true, false); },
       [](ChatTtsTaskTest& t) { t.set_speech(true, true); }},
      {"panic mode", [](ChatTtsTaskTest& t) { t.set_speech(true, true, true); },
       [](ChatTtsTaskTest& t) { t.set_speech(true, true); }},
  };
  start_task();
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "i" + std::to_string(n++);
    c.stop(*this);
    queue(id, "u1");
    c.resume(*this);
    wake_chat_tts(*engine_);
    const auto tts = next_frame("tts");
    ASSERT_TRUE(tts) << c.name;
    EXPECT_EQ(*tts->data.find("id")->as_string(), id) << c.name;
  }
}

// Each way of stopping chat speech while an item's speech is being made: the item ends
// unspoken, no "tts" frame goes out for it, and its audio is deleted.
TEST_F(ChatTtsTaskTest, SpeechStoppedDuringSynthesisIsDroppedAndItsAudioDeleted) {
  struct Case {
    const char* name;
    std::function<void(ChatTtsTaskTest&)> stop;
    std::function<void(ChatTtsTaskTest&)> undo;
    const char* stop_frame;  // the "tts_stop" frame's data, or "" for none
  };
  const Case cases[] = {
      {"viewer moderated", [](ChatTtsTaskTest& t) { stop_user_chat_tts(*t.engine_, Platform::Twitch, "bad"); },
       [](ChatTtsTaskTest&) {}, R"({"ids":["item0"]})"},
      {"all chat speech stopped", [](ChatTtsTaskTest& t) { stop_chat_tts(*t.engine_); }, [](ChatTtsTaskTest&) {}, "{}"},
      {"panic mode pauses speech", [](ChatTtsTaskTest& t) { t.set_speech(true, true, true); },
       [](ChatTtsTaskTest& t) { t.set_speech(true, true); }, ""},
      {"alerts muted", [](ChatTtsTaskTest& t) { t.set_muted(true); }, [](ChatTtsTaskTest& t) { t.set_muted(false); },
       ""},
  };
  synth_->hold_answers(true);
  start_task();
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "item" + std::to_string(n);
    const std::string media = "m" + std::to_string(n++);
    const std::string after = id + "-next";
    add_media(media);
    (void)frames();
    queue(id, "bad");
    auto request = next_request();
    ASSERT_TRUE(request && request->reply) << c.name;
    EXPECT_EQ(request->text, "say " + id);

    c.stop(*this);
    std::vector<std::string> stops;
    for (const auto& f : frames()) {
      if (f.type == "tts_stop") stops.push_back(json::write_compact(f.data));
    }
    EXPECT_EQ(stops, *c.stop_frame ? std::vector<std::string>{c.stop_frame} : std::vector<std::string>{}) << c.name;
    ASSERT_TRUE(request->reply->send(SpokenAudio{media, 0})) << c.name;
    // Switching speech back on before the item is settled would let it speak.
    ASSERT_TRUE(eventually([&] { return !media_exists(media); })) << c.name;
    c.undo(*this);
    // The next item's speech starts only once the stopped one is settled.
    queue(after, "good");
    request = next_request();
    ASSERT_TRUE(request && request->reply) << c.name;
    EXPECT_EQ(request->text, "say " + after) << c.name;
    ASSERT_TRUE(request->reply->send(std::nullopt));

    const auto tts = next_frame("tts");
    ASSERT_TRUE(tts) << c.name;
    EXPECT_EQ(*tts->data.find("id")->as_string(), after) << c.name << ": the stopped item was announced";
    EXPECT_TRUE(tts->data.find("audio")->is_null());
  }
  EXPECT_EQ(synth_->spoken(),
            (std::vector<std::string>{"say item0-next", "say item1-next", "say item2-next", "say item3-next"}));
}

}  // namespace
}  // namespace qv::engine::test
