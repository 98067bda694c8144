// The alert queue's behaviour: ordering, interrupts, pause, mute, deadlines and
// acknowledgements, folding of old and surplus alerts.
#include "qv/core/alerts/alert_queue_ops.hpp"

#include <gtest/gtest.h>

#include "qv/json/read.hpp"

namespace qv::alerts {
namespace {

RenderedAlert alert(std::string id, std::uint32_t duration_ms = 7000) {
  RenderedAlert a;
  a.alert_id = std::move(id);
  a.duration_ms = duration_ms;
  a.sound = "builtin:glint";
  a.tts_text = "hello";
  return a;
}

// Events as short words: "show a", "hide a", "fold a,b".
std::vector<std::string> words(const QueueEvents& events) {
  std::vector<std::string> out;
  for (const QueueEvent& e : events) {
    if (const auto* s = std::get_if<QueueShow>(&e)) out.push_back("show " + s->alert.alert_id);
    if (const auto* h = std::get_if<QueueHide>(&e)) out.push_back("hide " + h->alert_id);
    if (const auto* f = std::get_if<QueueFolded>(&e)) {
      std::string ids;
      for (const auto& id : f->alert_ids) ids += (ids.empty() ? "" : ",") + id;
      out.push_back("fold " + ids);
    }
  }
  return out;
}

std::vector<std::string> waiting_ids(const AlertQueue& q) {
  std::vector<std::string> out;
  for (const Waiting& w : q.waiting) out.push_back(w.alert.alert_id);
  return out;
}

using W = std::vector<std::string>;

TEST(AlertQueueOps, EnqueueOrdersByPriorityAndIgnoresKnownIds) {
  AlertQueue q;
  pause(q);
  for (auto [id, prio] : {std::pair{"a", 5}, {"b", 5}, {"c", 1}, {"d", 5}, {"e", 9}}) {
    EXPECT_EQ(words(enqueue(q, alert(id), prio, false, 0)), W{});
  }
  EXPECT_EQ(waiting_ids(q), (W{"e", "a", "b", "d", "c"}));
  // an interrupt while paused only queues by priority
  EXPECT_EQ(words(enqueue(q, alert("i"), 1, true, 0)), W{});
  EXPECT_EQ(waiting_ids(q), (W{"e", "a", "b", "d", "c", "i"}));

  EXPECT_EQ(words(resume(q, 0)), W{"show e"});
  const AlertQueue before = q;
  EXPECT_EQ(words(enqueue(q, alert("e"), 9, true, 1)), W{});
  EXPECT_EQ(words(enqueue(q, alert("a"), 9, false, 1)), W{});
  EXPECT_EQ(q, before);
}

TEST(AlertQueueOps, DeadlinesGapsAndAcknowledgements) {
  AlertQueue q;
  q.tuning.gap_ms = 0;
  EXPECT_EQ(words(enqueue(q, alert("a"), 0, false, 0)), W{"show a"});
  EXPECT_EQ(q.playing->deadline, 12000);
  EXPECT_EQ(words(enqueue(q, alert("b"), 0, false, 10)), W{});
  EXPECT_EQ(next_wake(q), 12000);

  EXPECT_EQ(words(acknowledge(q, "a", AckPhase::Started, 3000)), W{});
  EXPECT_EQ(q.playing->deadline, 15000);
  EXPECT_TRUE(q.playing->acknowledged);
  EXPECT_EQ(words(acknowledge(q, "a", AckPhase::Started, 4000)), W{});
  EXPECT_EQ(q.playing->deadline, 15000);
  EXPECT_EQ(words(acknowledge(q, "zzz", AckPhase::Finished, 4000)), W{});
  EXPECT_EQ(words(advance(q, 14999)), W{});

  EXPECT_EQ(words(advance(q, 15000)), (W{"hide a", "show b"}));
  EXPECT_EQ(words(advance(q, 15000)), W{});

  // finished: no hide (the overlay took it down); the gap applies
  q.tuning.gap_ms = 600;
  EXPECT_EQ(words(enqueue(q, alert("c"), 0, false, 15001)), W{});
  EXPECT_EQ(words(acknowledge(q, "b", AckPhase::Failed, 16000)), W{});
  EXPECT_FALSE(q.playing);
  EXPECT_EQ(next_wake(q), 16600);
  EXPECT_EQ(words(advance(q, 16599)), W{});
  EXPECT_EQ(words(advance(q, 16600)), W{"show c"});
  EXPECT_EQ(words(skip(q, 17000)), W{"hide c"});
  EXPECT_EQ(q.next_at, 17600);
  EXPECT_EQ(next_wake(q), std::nullopt);
  EXPECT_EQ(words(skip(q, 17000)), W{});
}

TEST(AlertQueueOps, InterruptCutsInWithoutGap) {
  AlertQueue q;
  q.tuning.gap_ms = 100000;
  EXPECT_EQ(words(enqueue(q, alert("a"), 0, false, 0)), W{"show a"});
  EXPECT_EQ(words(enqueue(q, alert("b"), 0, false, 1)), W{});
  EXPECT_EQ(words(enqueue(q, alert("i"), -5, true, 2)), (W{"hide a", "show i"}));
  EXPECT_EQ(waiting_ids(q), W{"b"});
}

TEST(AlertQueueOps, FoldsSurplusAndStaleAlerts) {
  AlertQueue q;
  pause(q);
  q.tuning.max_waiting = 2;
  (void)enqueue(q, alert("p3"), 3, false, 0);
  (void)enqueue(q, alert("p1a"), 1, false, 0);
  EXPECT_EQ(words(enqueue(q, alert("p1b"), 1, false, 0)), W{"fold p1a"});
  EXPECT_EQ(waiting_ids(q), (W{"p3", "p1b"}));

  q.tuning.max_waiting = 0;
  EXPECT_EQ(words(fold_overflow(q)), W{"fold p1b"});
  EXPECT_EQ(waiting_ids(q), W{"p3"});

  AlertQueue s;
  s.tuning.stale_after_ms = 1000;
  pause(s);
  (void)enqueue(s, alert("old1"), 0, false, 0);
  (void)enqueue(s, alert("new"), 0, false, 1500);
  (void)enqueue(s, alert("old2"), 0, false, 400);
  EXPECT_EQ(words(resume(s, 1500)), (W{"fold old1,old2", "show new"}));

  AlertQueue never;
  never.tuning.stale_after_ms = 0;
  pause(never);
  (void)enqueue(never, alert("a"), 0, false, 0);
  EXPECT_EQ(words(resume(never, 1'000'000'000)), W{"show a"});
}

TEST(AlertQueueOps, MuteStripsSoundAndSpeechWhenStarting) {
  AlertQueue q;
  RenderedAlert a = alert("a");
  a.tts_audio = "speech.mp3";
  a.design.emplace();
  a.design->look.sound.ref = "snd";
  a.design->look.sound.volume = 80;
  a.design->look.motion.impact_sounds = true;
  set_muted(q, true);
  const QueueEvents events = enqueue(q, a, 0, false, 0);
  ASSERT_EQ(events.size(), 1u);
  const RenderedAlert& shown = std::get<QueueShow>(events[0]).alert;
  EXPECT_FALSE(shown.sound);
  EXPECT_FALSE(shown.tts_text);
  EXPECT_FALSE(shown.tts_audio);
  EXPECT_FALSE(shown.design->look.sound.ref);
  EXPECT_EQ(shown.design->look.sound.volume, 0);
  EXPECT_FALSE(shown.design->look.motion.impact_sounds);
  EXPECT_EQ(q.playing->alert, shown);
}

TEST(AlertQueueOps, ClearRemoveAndSpeechAudio) {
  AlertQueue q;
  (void)enqueue(q, alert("a"), 0, false, 0);
  (void)enqueue(q, alert("b"), 0, false, 0);
  RenderedAlert silent = alert("c");
  silent.tts_text.reset();
  (void)enqueue(q, silent, 0, false, 0);

  EXPECT_FALSE(attach_tts_audio(q, "a", "x.mp3"));  // playing
  EXPECT_FALSE(attach_tts_audio(q, "c", "x.mp3"));  // nothing to speak
  EXPECT_TRUE(attach_tts_audio(q, "b", "x.mp3"));
  EXPECT_TRUE(attach_tts_audio(q, "b", "y.mp3"));
  EXPECT_EQ(q.waiting[0].alert.tts_audio, "y.mp3");

  EXPECT_FALSE(remove(q, "a"));
  EXPECT_TRUE(remove(q, "b"));
  EXPECT_FALSE(remove(q, "b"));
  (void)enqueue(q, alert("d"), 0, false, 0);
  EXPECT_EQ(clear(q), (W{"c", "d"}));
  EXPECT_TRUE(q.waiting.empty());
  EXPECT_TRUE(q.playing);
}

TEST(AlertQueueOps, ViewListsPlayingAndWaiting) {
  AlertQueue q;
  (void)enqueue(q, alert("a"), 0, false, 10);
  (void)enqueue(q, alert("b"), 4, false, 20);
  const json::Value view = queue_view(q);
  EXPECT_EQ(*view.find("paused"), json::Value(false));
  EXPECT_EQ(*view.find("playing")->find("alert_id"), json::Value("a"));
  EXPECT_EQ(*view.find("playing")->find("started_at"), json::Value(10));
  const json::Value& w = view.find("waiting")->as_array()->at(0);
  EXPECT_EQ(*w.find("alert_id"), json::Value("b"));
  EXPECT_EQ(*w.find("priority"), json::Value(4));
  EXPECT_EQ(*w.find("enqueued_at"), json::Value(20));
  q.playing.reset();
  EXPECT_TRUE(queue_view(q).find("playing")->is_null());
}

}  // namespace
}  // namespace qv::alerts
