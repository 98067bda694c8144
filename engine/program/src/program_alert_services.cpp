#include "qv/engine/program/program_alert_services.hpp"

#include <utility>

#include "qv/engine/features/stream_labels.hpp"
#include "qv/engine/program/credits_publish.hpp"
#include "qv/engine/speech/chat_tts_control.hpp"
#include "qv/engine/speech/pending_speech_list.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {
namespace {

// No label-values publisher exists in this build; the counts are still kept.
boost::asio::awaitable<void> no_label_update(Event) { co_return; }

}  // namespace

boost::asio::awaitable<void> feed_stream_labels(WeakEngine weak, Event event) {
  auto engine = weak.upgrade();
  if (!engine) co_return;
  co_await labels_on_event(engine->state().stream_labels, engine->db(), std::move(event), real_clock(),
                           UpdateStreamLabels(&no_label_update));
}

void ProgramAlertServices::record_tally(const Event& event) {
  auto engine = engine_.upgrade();
  if (!engine) return;
  bool changed = false;
  {
    auto state = engine->write_pipeline_state();
    changed = state->session.record(event);
  }
  // Published once the lock is gone, so overlays never wait on it.
  if (changed) publish_credits(*engine);
}

boost::asio::awaitable<void> ProgramAlertServices::labels_on_event(Event event) {
  co_await feed_stream_labels(engine_, std::move(event));
}

boost::asio::awaitable<void> ProgramAlertServices::publish_tts_pending() {
  auto engine = engine_.upgrade();
  if (!engine) co_return;
  co_await ::qv::engine::publish_tts_pending(std::move(*engine));
}

void ProgramAlertServices::stop_chat_tts() {
  if (auto engine = engine_.upgrade()) ::qv::engine::stop_chat_tts(*engine);
}

void ProgramAlertServices::wake_chat_tts() {
  if (auto engine = engine_.upgrade()) ::qv::engine::wake_chat_tts(*engine);
}

}  // namespace qv::engine
