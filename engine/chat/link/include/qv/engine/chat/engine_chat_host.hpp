#pragma once
// The chat pipeline wired to the engine: its store, frames, connectors, hidden messages,
// duplicate window and pipeline state. Built for one event at a time and holding the
// engine only while that event is handled; the chat state it is given lives on between
// events, and so do the follow-ups' state and services (none: fresh ones that do
// nothing beyond the engine). Runs on the pipeline task.
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/intake/followup_context.hpp"
#include "qv/engine/intake/followup_state.hpp"
#include "qv/engine/intake/intake_services.hpp"

namespace qv::engine {

class EngineChatHost final : public ChatHost {
 public:
  EngineChatHost(Engine engine, std::shared_ptr<ChatState> state, std::shared_ptr<FollowupState> followups = nullptr,
                 std::shared_ptr<IntakeServices> services = nullptr);

  [[nodiscard]] std::shared_ptr<ChatState> chat_state() override { return state_; }
  [[nodiscard]] GiveawaySlot& giveaway() override;
  [[nodiscard]] std::shared_ptr<store::Db> db() override;
  [[nodiscard]] FrameHub& frames() override;
  [[nodiscard]] std::shared_ptr<const ChatSettings> chat_settings() override;
  [[nodiscard]] std::shared_ptr<Connector> connector(Platform platform) override;
  void hide_message(Platform platform, std::string_view message_id) override;
  void remember_hidden_message(Platform platform, std::string_view message_id) override;
  [[nodiscard]] bool first_sighting(const Event& event, std::int64_t now_ms) override;
  boost::asio::awaitable<void> handle_unstored(Event& event) override;
  void note_platform_event(Platform platform, std::int64_t now_ms) override;
  boost::asio::awaitable<bool> admit_before_store(const Event& event) override;
  boost::asio::awaitable<void> kind_followups(Event& event) override;
  boost::asio::awaitable<void> speak_chat(const Event& event) override;
  boost::asio::awaitable<void> chat_followups(const Event& event) override;
  // The next three use the services attached to the engine; without them they do nothing.
  boost::asio::awaitable<void> alert_pipeline(const Event& event) override;
  void note_session(const Event& event) override;
  boost::asio::awaitable<std::optional<std::string>> answer_builtin_command(const Event& event,
                                                                           const BuiltinRequest& request) override;
  // Remembers a first-time chatter for the moments of this event.
  void welcome_chatter(const Event& event, const ChatterKind& kind) override;

 private:
  void record_connector_status(const Event& event, const ConnectorStatus& status, std::int64_t now_ms);
  [[nodiscard]] FollowupContext followup_context() const;

  Engine engine_;
  std::shared_ptr<ChatState> state_;
  // Taken once per event: the pipeline sees one set of settings throughout.
  std::shared_ptr<const ChatSettings> settings_;
  std::shared_ptr<FollowupState> followups_;
  std::shared_ptr<IntakeServices> services_;
  bool first_chatter_ = false;
};

// Takes the engine's event queue and ingests its events one at a time until the engine
// is gone. Ends at once when another intake already took the queue. The follow-ups'
// state and services live as long as the intake (none: fresh ones).
[[nodiscard]] boost::asio::awaitable<void> engine_event_intake(WeakEngine engine, std::shared_ptr<ChatState> state,
                                                               std::shared_ptr<FollowupState> followups = nullptr,
                                                               std::shared_ptr<IntakeServices> services = nullptr);

}  // namespace qv::engine
