#include <gtest/gtest.h>

#include "alerts_fixture.hpp"

namespace qv::engine::test {
namespace {

using alerts::AckPhase;
using alerts::RenderedAlert;
using Strings = std::vector<std::string>;

RenderedAlert alert(std::string id, std::optional<std::string> tts = std::nullopt) {
  RenderedAlert a;
  a.alert_id = std::move(id);
  a.event_id = "ev-" + a.alert_id;
  a.kind = "follow";
  a.title = "Thanks";
  a.sound = "glint";
  a.volume = 80;
  a.duration_ms = 4000;
  a.tts_text = std::move(tts);
  return a;
}

class QueueTest : public AlertsTest {
 protected:
  void enqueue(RenderedAlert a, std::int32_t priority = 0, bool interrupt = false) {
    run(queue_->enqueue_alert(std::move(a), priority, interrupt));
  }
  std::int64_t now() const { return clock_.now_ms(); }
};

TEST(DispatcherSleep, ClampsToZeroAndThirtySeconds) {
  struct Case {
    std::optional<std::int64_t> wake_at;
    std::int64_t now;
    std::int64_t expected;
  };
  const Case cases[] = {
      {std::nullopt, 1000, 30000},
      {500, 1000, 0},
      {1000, 1000, 0},
      {1600, 1000, 600},
      {1000 + 90000, 1000, 30000},
      {INT64_MAX, INT64_MIN, 30000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dispatcher_sleep_ms(c.wake_at, c.now), c.expected) << c.now;
  }
}

TEST(FoldedNotice, CountsInWords) {
  EXPECT_EQ(folded_alerts_message(1), "1 queued alert went to the event list instead.");
  EXPECT_EQ(folded_alerts_message(3), "3 queued alerts went to the event list instead.");
}

TEST_F(QueueTest, EnqueueStartsAtOnceSavesAndPublishes) {
  const std::uint64_t before = engine_->frames().current_seq();
  enqueue(alert("a1"));
  enqueue(alert("a2"));

  const auto overlay = frames();
  ASSERT_EQ(types(overlay), (Strings{"alert"}));
  EXPECT_EQ(overlay[0].seq, before + 1);
  EXPECT_EQ(text_at(overlay[0].data, "alert_id"), "a1");
  EXPECT_EQ(types(texts()), (Strings{"queue", "queue"}));

  const auto saved = saved_queue();
  ASSERT_TRUE(saved);
  ASSERT_TRUE(saved->playing);
  EXPECT_EQ(saved->playing->alert.alert_id, "a1");
  EXPECT_EQ(saved->playing->deadline, now() + 4000 + 5000);
  ASSERT_EQ(saved->waiting.size(), 1u);
  EXPECT_EQ(saved->waiting[0].alert.alert_id, "a2");
}

TEST_F(QueueTest, RepeatedIdChangesNothing) {
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  (void)frames();
  (void)texts();
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  EXPECT_TRUE(frames().empty());
  EXPECT_TRUE(texts().empty());
}

TEST_F(QueueTest, InterruptHidesThePlayingAlertWithoutGap) {
  enqueue(alert("a1"));
  (void)frames();
  enqueue(alert("urgent"), 0, true);
  const auto overlay = frames();
  ASSERT_EQ(types(overlay), (Strings{"alert_hide", "alert"}));
  EXPECT_EQ(text_at(overlay[0].data, "alert_id"), "a1");
  EXPECT_EQ(text_at(overlay[1].data, "alert_id"), "urgent");
  EXPECT_LT(*overlay[0].seq, *overlay[1].seq);
}

TEST_F(QueueTest, OverflowFoldsWithOneNotice) {
  alerts::AlertQueue q;
  q.tuning.max_waiting = 0;  // stored 0 keeps one waiting
  make_services(q);
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  (void)texts();
  enqueue(alert("a3"));
  const auto live = texts();
  ASSERT_EQ(types(live), (Strings{"notice", "queue"}));
  EXPECT_EQ(text_at(live[0].data, "key"), "alerts-folded");
  EXPECT_EQ(text_at(live[0].data, "level"), "info");
  EXPECT_EQ(text_at(live[0].data, "message"), "1 queued alert went to the event list instead.");
}

TEST_F(QueueTest, PauseTwicePublishesOnce) {
  run(queue_->pause_alerts());
  EXPECT_EQ(types(texts()), (Strings{"queue"}));
  const std::string saved_once = std::to_string(scalar("SELECT length(state) FROM alert_queue WHERE id = 1"));
  run(queue_->pause_alerts());
  EXPECT_TRUE(texts().empty());
  EXPECT_EQ(std::to_string(scalar("SELECT length(state) FROM alert_queue WHERE id = 1")), saved_once);
  ASSERT_TRUE(saved_queue());
  EXPECT_TRUE(saved_queue()->paused);
}

TEST_F(QueueTest, PausedQueueHoldsAlertsUntilResume) {
  run(queue_->pause_alerts());
  enqueue(alert("a1"), 0, true);  // no interrupt while paused
  EXPECT_TRUE(frames().empty());
  (void)texts();
  const AlertQueueView view = run(queue_->resume_alerts());
  ASSERT_TRUE(view.playing);
  EXPECT_EQ(view.playing->alert.alert_id, "a1");
  EXPECT_EQ(types(frames()), (Strings{"alert"}));
  EXPECT_EQ(types(texts()), (Strings{"queue"}));
}

TEST_F(QueueTest, ResumeAfterLongPauseFoldsStaleAlerts) {
  run(queue_->pause_alerts());
  enqueue(alert("old1"));
  enqueue(alert("old2"));
  clock_.advance(std::chrono::milliseconds(180'000));
  enqueue(alert("fresh"));
  clock_.advance(std::chrono::milliseconds(1));
  (void)texts();
  const AlertQueueView view = run(queue_->resume_alerts());
  const auto live = texts();
  ASSERT_EQ(types(live), (Strings{"notice", "queue"}));
  EXPECT_EQ(text_at(live[0].data, "message"), "2 queued alerts went to the event list instead.");
  ASSERT_TRUE(view.playing);
  EXPECT_EQ(view.playing->alert.alert_id, "fresh");
}

TEST_F(QueueTest, MutedAlertStartsSilentAndStartsNoSpeech) {
  enqueue(alert("loud", "hello"));
  EXPECT_EQ(services_->spoken, (Strings{"hello"}));
  const AlertQueueView muted = run(queue_->set_alerts_muted(true));
  EXPECT_TRUE(muted.muted);
  EXPECT_EQ(services_->chat_stops, 1);
  ASSERT_TRUE(muted.playing);
  EXPECT_EQ(muted.playing->alert.sound, "glint");  // already playing: keeps its sound

  enqueue(alert("quiet", "not spoken"));
  EXPECT_EQ(services_->spoken, (Strings{"hello"}));
  (void)frames();
  run(queue_->skip_alert());
  clock_.advance(std::chrono::milliseconds(600));
  run(queue_->tick());
  const auto overlay = frames();
  ASSERT_EQ(types(overlay), (Strings{"alert_hide", "alert"}));
  const json::Value& started = overlay[1].data;
  EXPECT_TRUE(started.find("sound")->is_null());
  EXPECT_TRUE(started.find("tts_text")->is_null());

  run(queue_->set_alerts_muted(false));
  EXPECT_EQ(services_->chat_wakes, 1);
}

TEST_F(QueueTest, SkipHidesThenWaitsForTheGap) {
  run(queue_->skip_alert());  // nothing plays
  EXPECT_TRUE(frames().empty());
  EXPECT_TRUE(texts().empty());

  enqueue(alert("a1"));
  enqueue(alert("a2"));
  (void)frames();
  run(queue_->skip_alert());
  run(queue_->skip_alert());  // the second finds nothing playing
  EXPECT_EQ(types(frames()), (Strings{"alert_hide"}));
  clock_.advance(std::chrono::milliseconds(599));
  run(queue_->tick());
  EXPECT_TRUE(frames().empty());
  clock_.advance(std::chrono::milliseconds(1));
  run(queue_->tick());
  EXPECT_EQ(types(frames()), (Strings{"alert"}));
}

TEST_F(QueueTest, ClearAndRemoveTouchOnlyWaitingAlerts) {
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  enqueue(alert("a3"));
  const RemoveResult playing = run(queue_->remove_waiting_alert("a1"));
  EXPECT_FALSE(playing.removed);
  const RemoveResult waiting = run(queue_->remove_waiting_alert("a2"));
  EXPECT_TRUE(waiting.removed);
  ASSERT_EQ(waiting.view.waiting.size(), 1u);
  EXPECT_EQ(waiting.view.waiting[0].alert.alert_id, "a3");
  const AlertQueueView cleared = run(queue_->clear_waiting_alerts());
  EXPECT_TRUE(cleared.waiting.empty());
  ASSERT_TRUE(cleared.playing);
  EXPECT_EQ(cleared.playing->alert.alert_id, "a1");
  ASSERT_TRUE(saved_queue());
  EXPECT_TRUE(saved_queue()->waiting.empty());
}

TEST_F(QueueTest, OverlayReportsMoveTheDeadlineOrEndTheAlert) {
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  const std::int64_t started = now();
  clock_.advance(std::chrono::seconds(3));
  run(queue_->alert_playback("other", AckPhase::Started));  // not the playing alert
  EXPECT_EQ(saved_queue()->playing->deadline, started + 9000);
  run(queue_->alert_playback("a1", AckPhase::Started));
  EXPECT_EQ(saved_queue()->playing->deadline, now() + 9000);
  EXPECT_TRUE(saved_queue()->playing->acknowledged);
  clock_.advance(std::chrono::seconds(1));
  run(queue_->alert_playback("a1", AckPhase::Started));  // a second start changes nothing
  EXPECT_EQ(saved_queue()->playing->deadline, now() - 1000 + 9000);

  (void)frames();
  run(queue_->alert_playback("a1", AckPhase::Failed));
  EXPECT_TRUE(frames().empty());  // the overlay already took it down
  EXPECT_FALSE(saved_queue()->playing);
  EXPECT_EQ(saved_queue()->next_at, now() + 600);
  run(queue_->alert_playback("a1", AckPhase::Finished));  // already ended: ignored
  clock_.advance(std::chrono::milliseconds(600));
  run(queue_->tick());
  EXPECT_EQ(types(frames()), (Strings{"alert"}));
}

TEST_F(QueueTest, SpeechIsAttachedOnlyToAWaitingAlert) {
  run(queue_->set_alerts_muted(true));  // no speech task of its own races this one
  services_->media = "media-1";
  enqueue(alert("a1"));
  enqueue(alert("a2", "read me"));
  (void)texts();
  EXPECT_TRUE(run(queue_->speak_and_attach("a2", "read me")));
  EXPECT_EQ(types(texts()), (Strings{"queue"}));
  ASSERT_EQ(saved_queue()->waiting.size(), 1u);
  EXPECT_EQ(saved_queue()->waiting[0].alert.tts_audio, "media-1");
  EXPECT_EQ(run(queue_->queued_tts_audio()), (Strings{"media-1"}));

  // Too late: the alert already plays.
  services_->media = "media-2";
  EXPECT_FALSE(run(queue_->speak_and_attach("a1", "late")));
  // Nothing spoken: nothing to attach.
  services_->media.reset();
  EXPECT_FALSE(run(queue_->speak_and_attach("a2", "silent")));
}

TEST_F(QueueTest, DeletedMessageTakesSpeechOffQueuedAlerts) {
  enqueue(alert("a1"));
  RenderedAlert spoken = alert("a2", "bad words");
  spoken.tts_audio = "media-9";
  enqueue(spoken);
  EXPECT_EQ(run(queue_->drop_event_tts("ev-a2")), 1u);
  EXPECT_EQ(run(queue_->drop_event_tts("ev-a2")), 0u);
  ASSERT_EQ(saved_queue()->waiting.size(), 1u);
  EXPECT_FALSE(saved_queue()->waiting[0].alert.tts_text);
  EXPECT_TRUE(run(queue_->queued_tts_audio()).empty());
}

TEST_F(QueueTest, EnqueueWithSpeechStartsTheSpeechTask) {
  services_->media = "media-1";
  enqueue(alert("a1"));
  enqueue(alert("a2", "hello there"));
  EXPECT_EQ(services_->spoken, (Strings{"hello there"}));
  // The task's attach shows in a queue frame of its own.
  for (int i = 0; i < 3; ++i) {
    const auto queue = next_text("queue");
    ASSERT_TRUE(queue);
    const json::Array& waiting = *queue->data.find("waiting")->as_array();
    if (!waiting.empty() && text_at(*waiting[0].find("alert"), "tts_audio") == "media-1") break;
    ASSERT_LT(i, 2) << "the audio never arrived";
  }
  EXPECT_EQ(services_->speech_requests, (Strings{"hello there"}));
}

TEST_F(QueueTest, DispatcherEndsAnAlertAtItsDeadline) {
  start_dispatcher();
  enqueue(alert("a1"));
  enqueue(alert("a2"));
  (void)frames();
  clock_.advance(std::chrono::milliseconds(9000));
  queue_->wake();
  const auto hide = next_frame("alert_hide");
  ASSERT_TRUE(hide);
  EXPECT_EQ(text_at(hide->data, "alert_id"), "a1");

  clock_.advance(std::chrono::milliseconds(600));
  queue_->wake();
  const auto next = next_frame("alert");
  ASSERT_TRUE(next);
  EXPECT_EQ(text_at(next->data, "alert_id"), "a2");
}

TEST_F(QueueTest, DispatcherEndsARestoredAlertWhoseDeadlinePassed) {
  alerts::AlertQueue stored;
  stored.playing = alerts::Playing{alert("old"), now() - 20'000, now() - 10'000, false};
  stored.waiting.push_back(alerts::Waiting{alert("next"), 0, now() - 15'000});
  make_services(stored);
  start_dispatcher();  // no wake needed: the first cycle ticks at once
  const auto hide = next_frame("alert_hide");
  ASSERT_TRUE(hide);
  EXPECT_EQ(text_at(hide->data, "alert_id"), "old");
  EXPECT_EQ(saved_queue()->next_at, now() + 600);

  clock_.advance(std::chrono::milliseconds(600));
  queue_->wake();
  const auto next = next_frame("alert");
  ASSERT_TRUE(next);
  EXPECT_EQ(text_at(next->data, "alert_id"), "next");
}

}  // namespace
}  // namespace qv::engine::test
