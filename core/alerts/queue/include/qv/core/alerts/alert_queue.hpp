#pragma once
// AlertQueue: the saved alert queue, one JSON document in the store: its timing, the
// alerts waiting (front first), the one playing, and the pause and mute switches. Times
// are wall-clock milliseconds since the Unix epoch; durations are milliseconds. The
// forms check no ranges: keeping values sensible is the queue's own business.
// Plain value; any thread.
#include <cstdint>
#include <deque>
#include <optional>

#include "qv/json/containers.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts {

// Every member is required in JSON; a default-built tuning is that of a queue never saved.
struct QueueTuning {
  // How long a playing alert may overrun its duration_ms before it ends.
  std::int64_t ack_grace_ms = 5000;
  // Pause between one alert's end and the next one's start.
  std::int64_t gap_ms = 600;
  // A waiting alert older than this (from enqueued_at) is no longer shown.
  std::int64_t stale_after_ms = 180000;
  std::uint64_t max_waiting = 200;

  bool operator==(const QueueTuning&) const = default;
};
QV_JSON_RECORD(QueueTuning,
               field("ack_grace_ms", &Self::ack_grace_ms),
               field("gap_ms", &Self::gap_ms),
               field("stale_after_ms", &Self::stale_after_ms),
               field("max_waiting", &Self::max_waiting))

struct Waiting {
  RenderedAlert alert;
  // Higher ranks are shown first.
  std::int32_t priority = 0;
  std::int64_t enqueued_at = 0;

  bool operator==(const Waiting&) const = default;
};
QV_JSON_RECORD(Waiting,
               field("alert", &Self::alert),
               field("priority", &Self::priority),
               field("enqueued_at", &Self::enqueued_at))

struct Playing {
  RenderedAlert alert;
  std::int64_t started_at = 0;
  // When it ends at the latest.
  std::int64_t deadline = 0;
  // The overlay page reported that the alert started.
  bool acknowledged = false;

  bool operator==(const Playing&) const = default;
};
QV_JSON_RECORD(Playing,
               field("alert", &Self::alert),
               field("started_at", &Self::started_at),
               field("deadline", &Self::deadline),
               field("acknowledged", &Self::acknowledged))

// A default-built queue is the one a user starts with before anything was saved.
struct AlertQueue {
  QueueTuning tuning;
  std::deque<Waiting> waiting;
  std::optional<Playing> playing;
  bool paused = false;
  bool muted = false;
  // Earliest time the next waiting alert may start.
  std::int64_t next_at = 0;

  bool operator==(const AlertQueue&) const = default;
};
QV_JSON_RECORD(AlertQueue,
               field("tuning", &Self::tuning),
               field("waiting", &Self::waiting),
               field("playing", &Self::playing),
               field("paused", &Self::paused),
               field("muted", &Self::muted, defaulted),
               field("next_at", &Self::next_at))

using AlertQueueTuning = QueueTuning;
using QueuedAlert = Waiting;
using PlayingAlert = Playing;

}  // namespace qv::alerts
