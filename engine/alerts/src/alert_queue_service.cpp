#include "qv/engine/alerts/alert_queue_service.hpp"

#include <algorithm>
#include <chrono>
#include <utility>
#include <variant>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/media/media_library.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::dispatcher";

std::vector<std::string> audio_of(const alerts::AlertQueue& q) {
  std::vector<std::string> ids;
  if (q.playing && q.playing->alert.tts_audio) ids.push_back(*q.playing->alert.tts_audio);
  for (const alerts::Waiting& w : q.waiting) {
    if (w.alert.tts_audio) ids.push_back(*w.alert.tts_audio);
  }
  return ids;
}

// Store jobs are built outside the awaiting coroutine: GCC 12 mishandles lambda
// temporaries that live across a co_await.
boost::asio::awaitable<Result<void, EngineError>> save_queue(std::shared_ptr<store::Db> db, alerts::AlertQueue q) {
  auto job = [db = std::move(db), q = std::move(q)] { return store::save_alert_queue(*db, q); };
  return run_blocking(std::move(job));
}

boost::asio::awaitable<Result<void, EngineError>> delete_media(std::shared_ptr<store::Db> db, std::string id) {
  auto job = [db = std::move(db), id = std::move(id)] { return store::delete_media(*db, id); };
  return run_blocking(std::move(job));
}

// Keeps the engine alive for as long as the loop works on its queue.
boost::asio::awaitable<void> dispatch_for(Engine engine, std::shared_ptr<AlertQueueService> queue) {
  (void)engine;
  co_await queue->run_dispatcher();
}

}  // namespace

EngineTasks::Task alert_dispatcher_task(std::shared_ptr<AlertQueueService> queue) {
  return [queue = std::move(queue)](Engine engine) { return dispatch_for(std::move(engine), queue); };
}

std::int64_t dispatcher_sleep_ms(std::optional<std::int64_t> wake_at, std::int64_t now_ms) {
  if (!wake_at) return kDispatcherLongestSleepMs;
  if (*wake_at <= now_ms) return 0;
  // Subtracting in unsigned space keeps far-apart times from overflowing.
  const auto left = static_cast<std::uint64_t>(*wake_at) - static_cast<std::uint64_t>(now_ms);
  return static_cast<std::int64_t>(std::min<std::uint64_t>(left, kDispatcherLongestSleepMs));
}

std::string folded_alerts_message(std::size_t n) {
  return std::to_string(n) + " queued alert" + (n == 1 ? "" : "s") + " went to the event list instead.";
}

AlertQueueService::AlertQueueService(const Engine& engine, const Clock& clock, std::shared_ptr<AlertServices> services)
    : db_(engine.db()),
      hub_(engine.frames()),
      clock_(clock),
      services_(services ? std::move(services) : std::make_shared<AlertServices>()),
      queue_(engine.state().alert_queue) {}

boost::asio::awaitable<AlertQueueView> AlertQueueService::edit(Operation op) {
  auto queue = co_await queue_.lock();
  alerts::AlertQueue before = *queue;
  const std::int64_t now = clock_.now_ms();
  const alerts::QueueEvents changes = op(*queue, now);
  const bool changed = *queue != before;

  std::vector<std::string> forget;
  if (changed) {
    const std::vector<std::string> held_after = audio_of(*queue);
    for (std::string& id : audio_of(before)) {
      if (std::find(held_after.begin(), held_after.end(), id) == held_after.end()) forget.push_back(std::move(id));
    }
    // The save job gets its own copy (a started job outlives a cancelled caller); copying
    // over the old state reuses its buffers.
    before = *queue;
    auto saved = co_await save_queue(db_, std::move(before));
    if (!saved) log::error(kLogTarget, "couldn't save the alert queue", {{"err", saved.error().text()}});
  }
  AlertQueueView view = AlertQueueView::of(*queue);
  queue.unlock();

  publish(changes);
  if (changed) hub_.publish_text(frame_queue(view));
  if (!forget.empty()) co_await forget_audio(std::move(forget));
  co_return view;
}

void AlertQueueService::publish(const alerts::QueueEvents& changes) {
  for (const alerts::QueueEvent& change : changes) {
    if (const auto* show = std::get_if<alerts::QueueShow>(&change)) {
      const std::uint64_t seq = hub_.next_frame_seq();
      hub_.publish(frame_alert(target::Alerts{}, seq, show->alert));
    } else if (const auto* hide = std::get_if<alerts::QueueHide>(&change)) {
      const std::uint64_t seq = hub_.next_frame_seq();
      json::Value data;
      data.set("alert_id", json::Value(hide->alert_id));
      hub_.publish(LiveFrame{target::Alerts{}, frame(seq, "alert_hide", data), seq});
    } else if (const auto* folded = std::get_if<alerts::QueueFolded>(&change)) {
      Notice notice;
      notice.key = std::string(kAlertsFoldedKey);
      notice.level = NoticeLevel::Info;
      notice.message = folded_alerts_message(folded->alert_ids.size());
      hub_.publish_text(frame_notice(notice));
    }
  }
}

boost::asio::awaitable<void> AlertQueueService::forget_audio(std::vector<std::string> media_ids) {
  for (std::string& id : media_ids) {
    // Audio that can't be deleted stays behind; nothing else depends on it.
    (void)co_await delete_media(db_, std::move(id));
  }
}

boost::asio::awaitable<void> AlertQueueService::enqueue_alert(alerts::RenderedAlert alert, std::int32_t priority,
                                                              bool interrupt) {
  std::optional<std::pair<std::string, std::string>> speech;
  if (alert.tts_text) speech.emplace(alert.alert_id, *alert.tts_text);
  bool muted = false;
  Operation op = [&](alerts::AlertQueue& q, std::int64_t now) {
    auto changes = alerts::enqueue(q, std::move(alert), priority, interrupt, now);
    muted = q.muted;
    return changes;
  };
  co_await edit(std::move(op));
  wake();
  if (muted || !speech) co_return;
  services_->note_spoken_text(speech->second, clock_.now_ms());
  auto ex = co_await boost::asio::this_coro::executor;
  rt::spawn(ex, speech_task(shared_from_this(), std::move(speech->first), std::move(speech->second)));
}

boost::asio::awaitable<void> AlertQueueService::speech_task(std::shared_ptr<AlertQueueService> self,
                                                            std::string alert_id, std::string text) {
  (void)co_await self->speak_and_attach(std::move(alert_id), std::move(text));
}

boost::asio::awaitable<bool> AlertQueueService::speak_and_attach(std::string alert_id, std::string text) {
  std::optional<std::string> media = co_await services_->speak_cloud(std::move(text));
  if (!media) co_return false;
  bool attached = false;
  Operation op = [&](alerts::AlertQueue& q, std::int64_t) {
    attached = alerts::attach_tts_audio(q, alert_id, *media);
    return alerts::QueueEvents{};
  };
  co_await edit(std::move(op));
  if (attached) co_return true;
  (void)co_await delete_media(db_, *media);
  co_return false;
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::pause_alerts() {
  Operation op = [](alerts::AlertQueue& q, std::int64_t) {
    alerts::pause(q);
    return alerts::QueueEvents{};
  };
  co_return co_await edit(std::move(op));
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::resume_alerts() {
  Operation op = [](alerts::AlertQueue& q, std::int64_t now) { return alerts::resume(q, now); };
  AlertQueueView view = co_await edit(std::move(op));
  wake();
  co_return view;
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::set_alerts_muted(bool muted) {
  Operation op = [muted](alerts::AlertQueue& q, std::int64_t) {
    alerts::set_muted(q, muted);
    return alerts::QueueEvents{};
  };
  AlertQueueView view = co_await edit(std::move(op));
  if (muted) {
    services_->stop_chat_tts();
  } else {
    services_->wake_chat_tts();
  }
  co_return view;
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::skip_alert() {
  Operation op = [](alerts::AlertQueue& q, std::int64_t now) { return alerts::skip(q, now); };
  AlertQueueView view = co_await edit(std::move(op));
  wake();
  co_return view;
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::clear_waiting_alerts() {
  Operation op = [](alerts::AlertQueue& q, std::int64_t) {
    (void)alerts::clear(q);
    return alerts::QueueEvents{};
  };
  co_return co_await edit(std::move(op));
}

boost::asio::awaitable<RemoveResult> AlertQueueService::remove_waiting_alert(std::string alert_id) {
  bool removed = false;
  Operation op = [&](alerts::AlertQueue& q, std::int64_t) {
    while (alerts::remove(q, alert_id)) removed = true;
    return alerts::QueueEvents{};
  };
  AlertQueueView view = co_await edit(std::move(op));
  co_return RemoveResult{removed, std::move(view)};
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::alert_playback(std::string alert_id,
                                                                         alerts::AckPhase phase) {
  Operation op = [&](alerts::AlertQueue& q, std::int64_t now) {
    return alerts::acknowledge(q, alert_id, phase, now);
  };
  AlertQueueView view = co_await edit(std::move(op));
  wake();
  co_return view;
}

boost::asio::awaitable<std::size_t> AlertQueueService::drop_event_tts(std::string event_id) {
  std::size_t dropped = 0;
  Operation op = [&](alerts::AlertQueue& q, std::int64_t) {
    for (alerts::Waiting& w : q.waiting) {
      if (w.alert.event_id != event_id || (!w.alert.tts_text && !w.alert.tts_audio)) continue;
      w.alert.tts_text.reset();
      w.alert.tts_audio.reset();
      ++dropped;
    }
    return alerts::QueueEvents{};
  };
  co_await edit(std::move(op));
  co_return dropped;
}

boost::asio::awaitable<AlertQueueView> AlertQueueService::view() {
  auto queue = co_await queue_.lock();
  co_return AlertQueueView::of(*queue);
}

boost::asio::awaitable<bool> AlertQueueService::muted() {
  auto queue = co_await queue_.lock();
  co_return queue->muted;
}

boost::asio::awaitable<std::vector<std::string>> AlertQueueService::queued_tts_audio() {
  auto queue = co_await queue_.lock();
  co_return audio_of(*queue);
}

boost::asio::awaitable<void> AlertQueueService::tick() {
  Operation op = [](alerts::AlertQueue& q, std::int64_t now) { return alerts::advance(q, now); };
  co_await edit(std::move(op));
}

boost::asio::awaitable<std::optional<std::int64_t>> AlertQueueService::plan() {
  auto queue = co_await queue_.lock();
  co_return alerts::next_wake(*queue);
}

boost::asio::awaitable<void> AlertQueueService::run_dispatcher() { return dispatcher(shared_from_this()); }

rt::AbortHandle AlertQueueService::start_dispatcher(boost::asio::any_io_executor ex) {
  return rt::spawn_abortable(std::move(ex), dispatcher(shared_from_this()));
}

void AlertQueueService::stop_dispatcher() {
  stopping_ = true;
  wake();
}

boost::asio::awaitable<void> AlertQueueService::dispatcher(std::shared_ptr<AlertQueueService> self) {
  using namespace boost::asio::experimental::awaitable_operators;
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  while (!self->stopping_) {
    const std::optional<std::int64_t> wake_at = co_await self->plan();
    timer.expires_after(std::chrono::milliseconds(dispatcher_sleep_ms(wake_at, self->clock_.now_ms())));
    co_await (timer.async_wait(boost::asio::use_awaitable) || self->queue_wake_.notified());
    if (self->stopping_) break;
    co_await self->tick();
  }
}

}  // namespace qv::engine
