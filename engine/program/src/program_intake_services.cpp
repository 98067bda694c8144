#include "qv/engine/program/program_intake_services.hpp"

#include <utility>

#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/program/credits_publish.hpp"
#include "qv/engine/program/program_alert_services.hpp"
#include "qv/engine/speech/chat_speech_step.hpp"
#include "qv/engine/speech/chat_tts_control.hpp"
#include "qv/engine/speech/pending_speech_list.hpp"
#include "qv/engine/speech/speech_cleanup.hpp"

namespace qv::engine {

ProgramIntakeServices::ProgramIntakeServices(const Engine& engine, std::shared_ptr<AlertPipeline> alerts)
    : engine_(engine), alerts_(std::move(alerts)) {}

void ProgramIntakeServices::publish_goals(std::uint64_t seq) {
  if (alerts_) alerts_->publish_goals(seq);
}

void ProgramIntakeServices::publish_credits() {
  if (auto engine = engine_.upgrade()) ::qv::engine::publish_credits(*engine);
}

boost::asio::awaitable<void> ProgramIntakeServices::labels_on_event(Event event) {
  co_await feed_stream_labels(engine_, std::move(event));
}

void ProgramIntakeServices::drop_queued_chat_tts_for_user(Platform platform, std::string_view user_id) {
  if (auto engine = engine_.upgrade()) stop_user_chat_tts(*engine, platform, user_id);
}

boost::asio::awaitable<void> ProgramIntakeServices::drop_pending_tts_for_user(Platform platform,
                                                                              std::string user_id) {
  auto engine = engine_.upgrade();
  if (!engine) co_return;
  co_await ::qv::engine::drop_pending_tts_for_user(std::move(*engine), platform, std::move(user_id));
}

boost::asio::awaitable<void> ProgramIntakeServices::publish_tts_pending() {
  auto engine = engine_.upgrade();
  if (!engine) co_return;
  co_await ::qv::engine::publish_tts_pending(std::move(*engine));
}

boost::asio::awaitable<void> ProgramIntakeServices::speak_chat(Event event) {
  auto engine = engine_.upgrade();
  if (!engine) co_return;
  co_await speak_chat_message(std::move(*engine), std::move(event));
}

}  // namespace qv::engine
