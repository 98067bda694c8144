#pragma once
// A real engine and store in a temporary folder, its frames watched from the start, a
// hand-moved clock, and a speech synth that answers at once or holds each request until
// the test releases it. Plus store helpers: stored chat events, held texts, media rows,
// and a trigger that makes every deletion of held texts fail.
#include <gtest/gtest.h>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame_waits.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/engine/speech/speech_synth.hpp"
#include "qv/json/parse.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/oneshot.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine::test {

class FakeSynth final : public SpeechSynth {
 public:
  struct Request {
    std::optional<std::string> voice;
    std::string text;
    bool cloud = false;
    // Set while the synth holds its answer back.
    std::optional<rt::OneshotSender<std::optional<SpokenAudio>>> reply;
  };

  // Held: each request waits for its `reply`. Otherwise `answer` comes at once.
  void hold_answers(bool hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
  }
  void answer_with(std::optional<SpokenAudio> answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  [[nodiscard]] std::vector<std::string> spoken() const {
    std::lock_guard lock(mutex_);
    return spoken_;
  }

  boost::asio::awaitable<std::optional<SpokenAudio>> synthesize_speech(std::optional<std::string> voice,
                                                                       std::string text) override {
    return answer(std::move(voice), std::move(text), false);
  }
  boost::asio::awaitable<std::optional<SpokenAudio>> speak_cloud(std::optional<std::string> voice,
                                                                 std::string text) override {
    return answer(std::move(voice), std::move(text), true);
  }
  void note_spoken_text(std::string_view text, std::int64_t) override {
    std::lock_guard lock(mutex_);
    spoken_.emplace_back(text);
  }

  // The next request, waiting at most 5 s.
  boost::asio::awaitable<std::optional<Request>> next_request() {
    using namespace boost::asio::experimental::awaitable_operators;
    boost::asio::steady_timer limit(co_await boost::asio::this_coro::executor, std::chrono::seconds(5));
    auto got = co_await (requests_.second.recv() || limit.async_wait(boost::asio::use_awaitable));
    if (got.index() == 1) co_return std::nullopt;
    co_return std::move(std::get<0>(got));
  }

 private:
  boost::asio::awaitable<std::optional<SpokenAudio>> answer(std::optional<std::string> voice, std::string text,
                                                            bool cloud) {
    bool hold = false;
    std::optional<SpokenAudio> answer;
    {
      std::lock_guard lock(mutex_);
      hold = hold_;
      answer = answer_;
    }
    if (!hold) {
      (void)requests_.first.try_send(Request{std::move(voice), std::move(text), cloud, std::nullopt});
      co_return answer;
    }
    auto channel = rt::oneshot<std::optional<SpokenAudio>>();
    (void)requests_.first.try_send(Request{std::move(voice), std::move(text), cloud, std::move(channel.first)});
    auto got = co_await channel.second.recv();
    if (!got) co_return std::nullopt;
    co_return std::move(*got);
  }

  mutable std::mutex mutex_;
  bool hold_ = false;
  std::optional<SpokenAudio> answer_;
  std::vector<std::string> spoken_;
  std::pair<rt::MpscSender<Request>, rt::MpscReceiver<Request>> requests_ = rt::mpsc<Request>(64);
};

// Public, so the case tables' lambdas can reach it.
class SpeechTest : public ::testing::Test {
 public:
  void SetUp() override {
    runtime_.start();
    auto created = Engine::create_for_test(runtime_.executor(), dir_.path());
    ASSERT_TRUE(created) << created.error().text();
    engine_ = *created;
    db_ = engine_->db();
    text_rx_.emplace(engine_->subscribe_text());
    frame_rx_.emplace(engine_->subscribe());
    speech_ = std::make_shared<ChatSpeech>(synth_, clock_);
    ChatSpeech::attach(*engine_, speech_);
    set_speech(true, true);
  }

  void TearDown() override {
    engine_->stop_tasks();
    run(engine_->tasks_idle());
    runtime_.stop();
    runtime_.join();
  }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime_.executor(), std::move(task));
  }

  // Text-to-speech, chat text-to-speech and panic mode (which pauses speech); no pacing.
  void set_speech(bool tts, bool chat, bool panic = false) {
    auto state = engine_->write_pipeline_state();
    state->bot.tts.enabled = tts;
    state->bot.tts.chat.enabled = chat;
    state->bot.tts.chat.global_cooldown_s = 0;
    state->bot.panic.pause_tts = true;
    state->panic_active = panic;
  }
  void set_muted(bool muted) { run(mute(*engine_, muted)); }

  // A stored chat message of that viewer; its event id.
  std::string store_chat(const std::string& id, const std::string& user_id, Platform platform = Platform::Twitch) {
    Event e;
    e.id = id;
    e.platform = platform;
    e.source_id = "src-" + id;
    e.occurred_at = e.received_at = 1'700'000'000'000;
    kinds::ChatMessage chat;
    chat.actor.platform = platform;
    if (!user_id.empty()) chat.actor.id = user_id;
    chat.actor.login = "viewer_" + user_id;
    chat.actor.display_name = "Viewer " + user_id;
    chat.content.text = "hello from " + user_id;
    e.kind = std::move(chat);
    auto stored = store::insert_event(*db_, e);
    EXPECT_TRUE(stored && *stored) << "event " << id << " not stored";
    return id;
  }
  // A stored tip of that viewer; its event id.
  std::string store_tip(const std::string& id, const std::string& user_id) {
    Event e;
    e.id = id;
    e.platform = Platform::Twitch;
    e.occurred_at = e.received_at = 1'700'000'000'000;
    kinds::Tip tip;
    tip.actor.platform = Platform::Twitch;
    tip.actor.id = user_id;
    tip.actor.display_name = "Viewer " + user_id;
    tip.money = Money{500, "USD"};
    tip.payment_ref = "pay-" + id;
    e.kind = std::move(tip);
    auto stored = store::insert_event(*db_, e);
    EXPECT_TRUE(stored && *stored) << "event " << id << " not stored";
    return id;
  }
  void hold_text(const std::string& id, const std::string& event_id, std::int64_t created_at = 1,
                 std::optional<std::string> platform = std::nullopt, std::optional<std::string> name = std::nullopt,
                 std::optional<std::string> amount = std::nullopt) {
    store::PendingSpeech item{id, event_id, "text of " + id, created_at, platform, name, amount};
    ASSERT_TRUE(store::save_pending_speech(*db_, item));
  }
  std::vector<std::string> pending_ids() {
    auto list = store::pending_speech_list(*db_);
    EXPECT_TRUE(list) << list.error().text();
    std::vector<std::string> ids;
    if (list) {
      for (const auto& p : *list) ids.push_back(p.id);
    }
    return ids;
  }

  void add_media(const std::string& id) {
    sql("INSERT INTO media(id, kind, name, mime, bytes, sha256, created_at) "
        "VALUES ('" +
        id + "', 'sound', 'speech.wav', 'audio/wav', 4, 'x', 0)");
  }
  bool media_exists(const std::string& id) {
    return db_->read_connection([&](store::Connection& c) {
      auto row = c.query_row("SELECT COUNT(*) FROM media WHERE id = ?1", {id});
      return row && *row && (*row)->int64(0).value_or(0) == 1;
    });
  }

  // Every deletion from tts_pending fails until heal_deletes(); reads keep working.
  void fail_deletes() {
    sql("CREATE TRIGGER no_delete BEFORE DELETE ON tts_pending BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  }
  void heal_deletes() { sql("DROP TRIGGER no_delete"); }

  void sql(const std::string& statement) {
    auto done = db_->write_transaction([&](store::Connection& c) -> Result<void, StoreError> {
      QV_TRY(c.execute(statement));
      return {};
    });
    ASSERT_TRUE(done) << done.error().text();
  }

  // Everything published since the last call: numbered overlay frames, and live texts.
  std::vector<SeenFrame> frames() {
    std::vector<SeenFrame> out;
    while (auto r = frame_rx_->try_recv()) out.push_back(seen(*(*r)->text));
    return out;
  }
  std::vector<SeenFrame> texts() {
    std::vector<SeenFrame> out;
    while (auto r = text_rx_->try_recv()) out.push_back(seen(**r));
    return out;
  }
  static std::vector<std::string> types(const std::vector<SeenFrame>& fs) {
    std::vector<std::string> out;
    for (const auto& f : fs) out.push_back(f.type);
    return out;
  }
  // The next overlay frame of that type, waiting at most 5 s.
  std::optional<SeenFrame> next_frame(std::string type) { return run(next_frame_of(&*frame_rx_, std::move(type))); }
  // The next live text of that type, waiting at most 5 s.
  std::optional<SeenFrame> next_text(std::string type) { return run(next_frame_of(&*text_rx_, std::move(type))); }
  std::optional<FakeSynth::Request> next_request() { return run(synth_->next_request()); }
  // For effects of a background task that announces nothing (a deleted media row):
  // looks again every 5 ms, for at most 5 s.
  bool eventually(const std::function<bool()>& done) { return run(poll(done)); }

  testkit::TempDir dir_;
  rt::Runtime runtime_{rt::RuntimeOptions{.workers = 2}};
  std::optional<Engine> engine_;
  std::shared_ptr<store::Db> db_;
  ManualClock clock_{Instant::from_nanos(1'000'000'000), 1'700'000'000'000};
  std::shared_ptr<FakeSynth> synth_ = std::make_shared<FakeSynth>();
  std::shared_ptr<ChatSpeech> speech_;
  std::optional<FrameHub::TextReceiver> text_rx_;
  std::optional<FrameHub::FrameReceiver> frame_rx_;

 private:
  static boost::asio::awaitable<void> mute(Engine engine, bool muted) {
    auto queue = co_await engine.state().alert_queue.lock();
    queue->muted = muted;
  }

  static boost::asio::awaitable<bool> poll(std::function<bool()> done) {
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) co_return false;
      timer.expires_after(std::chrono::milliseconds(5));
      co_await timer.async_wait(boost::asio::use_awaitable);
    }
    co_return true;
  }

};

}  // namespace qv::engine::test
