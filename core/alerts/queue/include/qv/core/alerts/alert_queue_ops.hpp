#pragma once
// The alert queue's behaviour: one alert plays at a time, the others wait by priority,
// interrupting alerts cut in, pause holds, mute strips sound and speech, the overlay
// acknowledges, old and surplus alerts fold away. Every operation takes the time and
// returns what happened; nothing reads a clock. The owner serialises all calls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/json/value.hpp"

namespace qv::alerts {

// An alert starts; a full copy, already muted when the queue is muted.
struct QueueShow {
  RenderedAlert alert;
  bool operator==(const QueueShow&) const = default;
};
// The playing alert ended by its deadline, was skipped or was cut off.
struct QueueHide {
  std::string alert_id;
  bool operator==(const QueueHide&) const = default;
};
// Alerts removed without playing, in removal order.
struct QueueFolded {
  std::vector<std::string> alert_ids;
  bool operator==(const QueueFolded&) const = default;
};
using QueueEvent = std::variant<QueueShow, QueueHide, QueueFolded>;
using QueueEvents = std::vector<QueueEvent>;

// What the overlay page reports about the playing alert.
enum class AckPhase : std::uint8_t { Started, Finished, Failed };

// Queues an alert (by priority, or at the front when it interrupts and the queue isn't
// paused), folds surplus alerts and starts one when it may. An id already queued or
// playing changes nothing.
[[nodiscard]] QueueEvents enqueue(AlertQueue& q, RenderedAlert alert, std::int32_t priority, bool interrupt,
                                  std::int64_t now);
// Ends a playing alert past its deadline, folds stale alerts and starts at most one.
[[nodiscard]] QueueEvents advance(AlertQueue& q, std::int64_t now);
// A started alert gets its full time from now; a finished or failed one ends at once.
[[nodiscard]] QueueEvents acknowledge(AlertQueue& q, std::string_view alert_id, AckPhase phase, std::int64_t now);
[[nodiscard]] QueueEvents skip(AlertQueue& q, std::int64_t now);
void pause(AlertQueue& q);
[[nodiscard]] QueueEvents resume(AlertQueue& q, std::int64_t now);
// Alerts already playing keep their sound.
void set_muted(AlertQueue& q, bool muted);
// Removes every waiting alert and answers their ids; the playing one stays.
[[nodiscard]] std::vector<std::string> clear(AlertQueue& q);
// Removes one waiting alert; the playing alert is never removed this way.
[[nodiscard]] bool remove(AlertQueue& q, std::string_view alert_id);
// Sets the speech audio of a waiting alert that has text to speak.
[[nodiscard]] bool attach_tts_audio(AlertQueue& q, std::string_view alert_id, std::string audio_ref);
// When advance next has work: the playing alert's deadline, else next_at while alerts
// wait and the queue runs, else none.
[[nodiscard]] std::optional<std::int64_t> next_wake(const AlertQueue& q);
// While more alerts wait than allowed (at least one), drops the first of the lowest
// priority.
[[nodiscard]] QueueEvents fold_overflow(AlertQueue& q);

// The snapshot shown to clients: paused, muted, playing (its alert with started_at)
// and waiting (each alert with priority and enqueued_at).
[[nodiscard]] json::Value queue_view(const AlertQueue& q);

}  // namespace qv::alerts
