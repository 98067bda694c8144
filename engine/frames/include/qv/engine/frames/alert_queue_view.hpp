#pragma once
// AlertQueueView: what clients see of the alert queue (the "queue" frame's data): the
// waiting alerts front first, the playing one, and the pause and mute switches. Each
// alert sits whole under `alert`, beside its queue fields. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/json/read.hpp"
#include "qv/json/record.hpp"

namespace qv::engine {

struct QueuedAlertView {
  alerts::RenderedAlert alert;
  std::int32_t priority = 0;
  std::int64_t enqueued_at = 0;  // Unix ms
  bool operator==(const QueuedAlertView&) const = default;
};
QV_JSON_RECORD(QueuedAlertView,
               field("alert", &Self::alert),
               field("priority", &Self::priority),
               field("enqueued_at", &Self::enqueued_at))

struct PlayingAlertView {
  alerts::RenderedAlert alert;
  std::int64_t started_at = 0;  // Unix ms
  bool operator==(const PlayingAlertView&) const = default;
};
QV_JSON_RECORD(PlayingAlertView, field("alert", &Self::alert), field("started_at", &Self::started_at))

struct AlertQueueView {
  std::vector<QueuedAlertView> waiting;
  std::optional<PlayingAlertView> playing;  // written as null when nothing plays
  bool paused = false;
  bool muted = false;

  // A copy of the queue in queue order; the caller holds the queue's lock.
  [[nodiscard]] static AlertQueueView of(const alerts::AlertQueue& q);

  bool operator==(const AlertQueueView&) const = default;
};
QV_JSON_RECORD(AlertQueueView,
               field("waiting", &Self::waiting),
               field("playing", &Self::playing),
               field("paused", &Self::paused),
               field("muted", &Self::muted))

}  // namespace qv::engine
