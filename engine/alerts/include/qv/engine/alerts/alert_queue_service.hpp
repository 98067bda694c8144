#pragma once
// AlertQueueService: the engine's one alert queue in memory, behind its async lock, and
// every change to it. Each change runs the same edit: lock, one queue operation, save when
// something changed (still locked, so saves land in edit order), then publish the
// operation's frames and a "queue" frame, then delete speech audio no alert holds any
// more. The dispatcher task plays the queue out; each alert with speech gets a task that
// attaches its audio.
// Runtime tasks only (methods are coroutines); the lock is never held while sleeping.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/alerts/alert_queue_ops.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/engine/alerts/alert_services.hpp"
#include "qv/engine/async_locked.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/engine_hooks.hpp"
#include "qv/engine/frames/alert_queue_view.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/rt/notify.hpp"
#include "qv/rt/spawn.hpp"
#include "qv/store/db.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

inline constexpr std::string_view kAlertsFoldedKey = "alerts-folded";
// The dispatcher never sleeps longer than this, even with nothing to do.
inline constexpr std::int64_t kDispatcherLongestSleepMs = 30'000;

// The dispatcher's sleep before its next tick: until the wake-up time (0 to 30 s), or 30 s
// without one.
[[nodiscard]] std::int64_t dispatcher_sleep_ms(std::optional<std::int64_t> wake_at, std::int64_t now_ms);
// "{n} queued alert{s} went to the event list instead."
[[nodiscard]] std::string folded_alerts_message(std::size_t n);

class AlertQueueService;
// The engine's alert dispatcher task for this queue (its tasks.alert_dispatcher slot).
[[nodiscard]] EngineTasks::Task alert_dispatcher_task(std::shared_ptr<AlertQueueService> queue);

struct RemoveResult {
  bool removed = false;
  AlertQueueView view;
};

// Works on the engine's queue (its alert_queue slot, store and frame hub); the engine and
// `clock` outlive the service. The engine holds the service; tasks hold it shared.
class AlertQueueService : public std::enable_shared_from_this<AlertQueueService> {
 public:
  AlertQueueService(const Engine& engine, const Clock& clock, std::shared_ptr<AlertServices> services);

  // The alert path's entry: queues the alert, wakes the dispatcher, and starts the speech
  // task unless the queue is muted.
  [[nodiscard]] boost::asio::awaitable<void> enqueue_alert(alerts::RenderedAlert alert, std::int32_t priority,
                                                           bool interrupt);

  [[nodiscard]] boost::asio::awaitable<AlertQueueView> pause_alerts();
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> resume_alerts();
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> set_alerts_muted(bool muted);
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> skip_alert();
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> clear_waiting_alerts();
  // `removed` is false when no waiting alert had that id (playing ones included).
  [[nodiscard]] boost::asio::awaitable<RemoveResult> remove_waiting_alert(std::string alert_id);
  // An overlay page's report; one for an alert that isn't playing changes nothing.
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> alert_playback(std::string alert_id, alerts::AckPhase phase);
  // A deleted chat message's text must not be read by a queued alert; how many lost speech.
  [[nodiscard]] boost::asio::awaitable<std::size_t> drop_event_tts(std::string event_id);

  [[nodiscard]] boost::asio::awaitable<AlertQueueView> view();
  [[nodiscard]] boost::asio::awaitable<bool> muted();
  // The speech audio still queued (playing first), which audio pruning must keep.
  [[nodiscard]] boost::asio::awaitable<std::vector<std::string>> queued_tts_audio();

  // The body of an alert's speech task: speaks the text and attaches the audio to the
  // waiting alert; audio that comes too late (the alert started or left) is deleted.
  // Whether it was attached.
  [[nodiscard]] boost::asio::awaitable<bool> speak_and_attach(std::string alert_id, std::string text);

  // One dispatcher step: advance the queue at the current time.
  [[nodiscard]] boost::asio::awaitable<void> tick();
  // Stores one wake for the dispatcher's next wait.
  void wake() { queue_wake_.notify_one(); }
  // The dispatcher loop: plan, sleep until due or woken, tick. Ends after
  // stop_dispatcher(), when aborted, or with its runtime.
  [[nodiscard]] boost::asio::awaitable<void> run_dispatcher();
  [[nodiscard]] rt::AbortHandle start_dispatcher(boost::asio::any_io_executor ex);
  void stop_dispatcher();

 private:
  using Operation = std::function<alerts::QueueEvents(alerts::AlertQueue&, std::int64_t now)>;
  // Runs one queue operation under the edit procedure.
  [[nodiscard]] boost::asio::awaitable<AlertQueueView> edit(Operation op);
  [[nodiscard]] boost::asio::awaitable<std::optional<std::int64_t>> plan();
  [[nodiscard]] static boost::asio::awaitable<void> dispatcher(std::shared_ptr<AlertQueueService> self);
  [[nodiscard]] static boost::asio::awaitable<void> speech_task(std::shared_ptr<AlertQueueService> self,
                                                                std::string alert_id, std::string text);
  void publish(const alerts::QueueEvents& changes);
  [[nodiscard]] boost::asio::awaitable<void> forget_audio(std::vector<std::string> media_ids);

  std::shared_ptr<store::Db> db_;
  FrameHub& hub_;
  const Clock& clock_;
  std::shared_ptr<AlertServices> services_;

  AsyncLocked<alerts::AlertQueue>& queue_;
  rt::Notify queue_wake_;
  std::atomic<bool> stopping_{false};
};

}  // namespace qv::engine
