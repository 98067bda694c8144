#include "qv/core/alerts/alert_queue_ops.hpp"

#include <algorithm>
#include <limits>

#include "qv/json/read.hpp"

namespace qv::alerts {
namespace {

// Times are user-tunable; saturate instead of wrapping on absurd values.
std::int64_t add_sat(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return r;
}

std::int64_t deadline_of(const AlertQueue& q, const RenderedAlert& a, std::int64_t from) {
  return add_sat(add_sat(from, static_cast<std::int64_t>(a.duration_ms)), q.tuning.ack_grace_ms);
}

bool known_id(const AlertQueue& q, std::string_view id) {
  if (q.playing && q.playing->alert.alert_id == id) return true;
  return std::any_of(q.waiting.begin(), q.waiting.end(), [&](const Waiting& w) { return w.alert.alert_id == id; });
}

void mute(RenderedAlert& a) {
  a.sound.reset();
  a.tts_text.reset();
  a.tts_audio.reset();
  if (a.design) {
    a.design->look.sound.ref.reset();
    a.design->look.sound.volume = 0;
    a.design->look.motion.impact_sounds = false;
  }
}

void append(QueueEvents& to, QueueEvents from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

void finish_playing(AlertQueue& q, std::int64_t now) {
  q.playing.reset();
  q.next_at = add_sat(now, q.tuning.gap_ms);
}

json::Value alert_with(const RenderedAlert& a, std::initializer_list<std::pair<const char*, std::int64_t>> extra) {
  json::Value v = json::to_value(a);
  for (const auto& [key, value] : extra) v.set(key, json::Value(value));
  return v;
}

}  // namespace

QueueEvents enqueue(AlertQueue& q, RenderedAlert alert, std::int32_t priority, bool interrupt, std::int64_t now) {
  if (known_id(q, alert.alert_id)) return {};
  QueueEvents events;
  if (!interrupt || q.paused) {
    const auto at =
        std::find_if(q.waiting.begin(), q.waiting.end(), [&](const Waiting& w) { return w.priority < priority; });
    q.waiting.insert(at, Waiting{std::move(alert), priority, now});
    events = fold_overflow(q);
    append(events, advance(q, now));
    return events;
  }
  if (q.playing) {
    events.emplace_back(QueueHide{q.playing->alert.alert_id});
    q.playing.reset();
  }
  q.next_at = now;
  q.waiting.push_front(Waiting{std::move(alert), priority, now});
  append(events, advance(q, now));
  append(events, fold_overflow(q));
  return events;
}

QueueEvents advance(AlertQueue& q, std::int64_t now) {
  QueueEvents events;
  if (q.playing) {
    if (now < q.playing->deadline) return events;
    events.emplace_back(QueueHide{q.playing->alert.alert_id});
    finish_playing(q, now);
  }
  if (q.paused || now < q.next_at) return events;
  if (q.tuning.stale_after_ms >= 1) {
    const std::int64_t oldest = add_sat(now, -q.tuning.stale_after_ms);
    QueueFolded folded;
    std::erase_if(q.waiting, [&](const Waiting& w) {
      if (w.enqueued_at >= oldest) return false;
      folded.alert_ids.push_back(w.alert.alert_id);
      return true;
    });
    if (!folded.alert_ids.empty()) events.emplace_back(std::move(folded));
  }
  if (q.waiting.empty()) return events;
  RenderedAlert next = std::move(q.waiting.front().alert);
  q.waiting.pop_front();
  if (q.muted) mute(next);
  const std::int64_t deadline = deadline_of(q, next, now);
  q.playing = Playing{next, now, deadline, false};
  events.emplace_back(QueueShow{std::move(next)});
  return events;
}

QueueEvents acknowledge(AlertQueue& q, std::string_view alert_id, AckPhase phase, std::int64_t now) {
  if (!q.playing || q.playing->alert.alert_id != alert_id) return {};
  if (phase == AckPhase::Started) {
    if (!q.playing->acknowledged) {
      q.playing->acknowledged = true;
      q.playing->deadline = deadline_of(q, q.playing->alert, now);
    }
    return {};
  }
  finish_playing(q, now);
  return advance(q, now);
}

QueueEvents skip(AlertQueue& q, std::int64_t now) {
  if (!q.playing) return {};
  QueueEvents events;
  events.emplace_back(QueueHide{q.playing->alert.alert_id});
  finish_playing(q, now);
  append(events, advance(q, now));
  return events;
}

void pause(AlertQueue& q) { q.paused = true; }

QueueEvents resume(AlertQueue& q, std::int64_t now) {
  q.paused = false;
  return advance(q, now);
}

void set_muted(AlertQueue& q, bool muted) { q.muted = muted; }

std::vector<std::string> clear(AlertQueue& q) {
  std::vector<std::string> ids;
  ids.reserve(q.waiting.size());
  for (const Waiting& w : q.waiting) ids.push_back(w.alert.alert_id);
  q.waiting.clear();
  return ids;
}

bool remove(AlertQueue& q, std::string_view alert_id) {
  const auto it =
      std::find_if(q.waiting.begin(), q.waiting.end(), [&](const Waiting& w) { return w.alert.alert_id == alert_id; });
  if (it == q.waiting.end()) return false;
  q.waiting.erase(it);
  return true;
}

bool attach_tts_audio(AlertQueue& q, std::string_view alert_id, std::string audio_ref) {
  const auto it =
      std::find_if(q.waiting.begin(), q.waiting.end(), [&](const Waiting& w) { return w.alert.alert_id == alert_id; });
  if (it == q.waiting.end() || !it->alert.tts_text) return false;
  it->alert.tts_audio = std::move(audio_ref);
  return true;
}

std::optional<std::int64_t> next_wake(const AlertQueue& q) {
  if (q.playing) return q.playing->deadline;
  if (!q.waiting.empty() && !q.paused) return q.next_at;
  return std::nullopt;
}

QueueEvents fold_overflow(AlertQueue& q) {
  const std::uint64_t limit = std::max<std::uint64_t>(q.tuning.max_waiting, 1);
  QueueFolded folded;
  while (q.waiting.size() > limit) {
    const auto lowest = std::min_element(q.waiting.begin(), q.waiting.end(),
                                         [](const Waiting& a, const Waiting& b) { return a.priority < b.priority; });
    folded.alert_ids.push_back(lowest->alert.alert_id);
    q.waiting.erase(lowest);
  }
  if (folded.alert_ids.empty()) return {};
  QueueEvents events;
  events.emplace_back(std::move(folded));
  return events;
}

json::Value queue_view(const AlertQueue& q) {
  json::Value view;
  view.set("paused", json::Value(q.paused));
  view.set("muted", json::Value(q.muted));
  view.set("playing",
           q.playing ? alert_with(q.playing->alert, {{"started_at", q.playing->started_at}}) : json::Value());
  json::Array waiting;
  for (const Waiting& w : q.waiting) {
    waiting.push_back(alert_with(w.alert, {{"priority", w.priority}, {"enqueued_at", w.enqueued_at}}));
  }
  view.set("waiting", json::Value(std::move(waiting)));
  return view;
}

}  // namespace qv::alerts
