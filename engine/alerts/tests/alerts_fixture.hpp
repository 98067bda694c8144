#pragma once
// A real store in a temporary folder, a running runtime, a frame hub watched from the
// start, a hand-moved clock and recording neighbour services, for the alert pipeline.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/use_future.hpp>

#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/alerts/alert_services.hpp"
#include "frame_waits.hpp"
#include "qv/engine/engine.hpp"
#include "qv/json/parse.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine::test {

class FakeServices : public AlertServices {
 public:
  void record_tally(const Event&) override { ++tallies; }
  boost::asio::awaitable<void> labels_on_event(Event) override {
    ++labels;
    co_return;
  }
  std::optional<designs::Design> take_test_alert_looks(std::string_view key) override {
    taken_keys.emplace_back(key);
    return std::nullopt;
  }
  void note_spoken_text(std::string_view text, std::int64_t) override { spoken.emplace_back(text); }
  boost::asio::awaitable<std::optional<std::string>> speak_cloud(std::string text) override {
    speech_requests.push_back(std::move(text));
    co_return media;
  }
  boost::asio::awaitable<void> publish_tts_pending() override {
    ++pending_published;
    co_return;
  }
  void stop_chat_tts() override { ++chat_stops; }
  void wake_chat_tts() override { ++chat_wakes; }

  int tallies = 0;
  int labels = 0;
  int pending_published = 0;
  int chat_stops = 0;
  int chat_wakes = 0;
  std::vector<std::string> taken_keys;
  std::vector<std::string> spoken;
  std::vector<std::string> speech_requests;
  std::optional<std::string> media;
};

inline std::string text_at(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m && m->as_string() ? *m->as_string() : std::string("<none>");
}

class AlertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_.start();
    auto created = Engine::create_for_test(runtime_.executor(), dir_.path());
    ASSERT_TRUE(created) << created.error().text();
    engine_ = *created;
    db_ = engine_->db();
    text_rx_.emplace(engine_->subscribe_text());
    frame_rx_.emplace(engine_->subscribe());
    make_services(alerts::AlertQueue{});
  }

  void TearDown() override {
    if (dispatcher_) {
      queue_->stop_dispatcher();
      EXPECT_EQ(dispatcher_->wait_for(std::chrono::seconds(5)), std::future_status::ready);
    }
    runtime_.stop();
    runtime_.join();
  }

  // Replaces the queue (as if the engine had just read `initial` from the store).
  void make_services(alerts::AlertQueue initial) {
    engine_->state().alert_queue.unguarded() = std::move(initial);
    queue_ = std::make_shared<AlertQueueService>(*engine_, clock_, services_);
    pipeline_ = std::make_unique<AlertPipeline>(*engine_, clock_, services_, queue_);
  }
  WriteGuard<PipelineState> config() { return engine_->write_pipeline_state(); }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime_.executor(), std::move(task));
  }

  // Everything published since the last call: live texts, and overlay frames.
  std::vector<SeenFrame> texts() {
    std::vector<SeenFrame> out;
    while (auto r = text_rx_->try_recv()) out.push_back(seen(**r));
    return out;
  }
  std::vector<SeenFrame> frames() {
    std::vector<SeenFrame> out;
    while (auto r = frame_rx_->try_recv()) out.push_back(seen(*(*r)->text));
    return out;
  }
  static std::vector<std::string> types(const std::vector<SeenFrame>& fs) {
    std::vector<std::string> out;
    for (const auto& f : fs) out.push_back(f.type);
    return out;
  }

  // The next overlay frame or live text of that type, waiting at most 5 s (none on
  // time-out).
  std::optional<SeenFrame> next_frame(std::string type) { return run(next_frame_of(&*frame_rx_, std::move(type))); }
  std::optional<SeenFrame> next_text(std::string type) { return run(next_frame_of(&*text_rx_, std::move(type))); }

  std::optional<alerts::AlertQueue> saved_queue() {
    auto loaded = store::load_alert_queue(*db_);
    EXPECT_TRUE(loaded) << loaded.error().text();
    return loaded ? *loaded : std::nullopt;
  }

  std::int64_t scalar(const std::string& sql) {
    return db_->read_connection([&](store::Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      if (!row || !*row || (*row)->is_null(0)) return -1;
      return (*row)->int64(0).value_or(-1);
    });
  }

  void start_dispatcher() {
    dispatcher_ = boost::asio::co_spawn(runtime_.executor(), queue_->run_dispatcher(), boost::asio::use_future);
  }

  testkit::TempDir dir_;
  rt::Runtime runtime_{rt::RuntimeOptions{.workers = 2}};
  std::optional<Engine> engine_;
  std::shared_ptr<store::Db> db_;
  std::optional<FrameHub::TextReceiver> text_rx_;
  std::optional<FrameHub::FrameReceiver> frame_rx_;
  ManualClock clock_{Instant::from_nanos(1'000'000'000), 1'700'000'000'000};
  std::shared_ptr<FakeServices> services_ = std::make_shared<FakeServices>();
  std::shared_ptr<AlertQueueService> queue_;
  std::unique_ptr<AlertPipeline> pipeline_;
  std::optional<std::future<void>> dispatcher_;
};

}  // namespace qv::engine::test
