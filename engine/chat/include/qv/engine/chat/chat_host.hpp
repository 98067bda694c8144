#pragma once
// What the event intake and the chat pipeline use of the engine around them. The
// engine implements it; the pipeline never reaches further. Steps that belong to other
// parts of the engine (alerts, history, speech, automations, studio tasks, built-in
// commands) are hooks that do nothing unless the engine fills them in. Called from the
// pipeline task only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/chat/builtin_command.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_outcome.hpp"
#include "qv/engine/chat/chat_settings.hpp"
#include "qv/engine/features/giveaway_task.hpp"

namespace qv {
class Connector;
}  // namespace qv
namespace qv::store {
class Db;
}  // namespace qv::store

namespace qv::engine {

class ChatState;
class FrameHub;

// A studio action a moderator asked for in chat.
struct StudioChatRequest {
  enum class Kind : std::uint8_t { Brb, Back, Scene, Clip };
  Kind kind = Kind::Brb;
  std::string text;  // Scene: the scene's name; Clip: the clip's title
  friend bool operator==(const StudioChatRequest&, const StudioChatRequest&) = default;
};

// What a built-in command gets to work with.
struct BuiltinRequest {
  chat::BuiltinCommand command = chat::BuiltinCommand::None;
  std::vector<std::string> args;
  std::string rest;
  bool privileged = false;
};

// The saved category and title of the first platform entry that has each.
struct StreamInfoText {
  std::optional<std::string> game;
  std::optional<std::string> title;
};

class ChatHost {
 public:
  virtual ~ChatHost() = default;

  [[nodiscard]] virtual std::shared_ptr<ChatState> chat_state() = 0;
  // The current giveaway: the engine's own slot, shared with the routes and the
  // giveaway task; a host without an engine keeps it in the chat state.
  [[nodiscard]] virtual GiveawaySlot& giveaway();
  [[nodiscard]] virtual std::shared_ptr<store::Db> db() = 0;
  [[nodiscard]] virtual FrameHub& frames() = 0;
  [[nodiscard]] virtual std::shared_ptr<const ChatSettings> chat_settings() = 0;
  // The platform's connector while its account is connected.
  [[nodiscard]] virtual std::shared_ptr<Connector> connector(Platform platform) = 0;
  virtual void hide_message(Platform platform, std::string_view message_id) = 0;
  virtual void remember_hidden_message(Platform platform, std::string_view message_id) = 0;
  [[nodiscard]] virtual std::int64_t now_ms();
  // True when the event was not seen lately (and remembers it); ChatState's window by default.
  [[nodiscard]] virtual bool first_sighting(const Event& event, std::int64_t now_ms);

  // --- steps owned elsewhere in the engine --------------------------------------------
  // Viewer counts, native polls and connector statuses: never stored.
  virtual boost::asio::awaitable<void> handle_unstored(Event& event);
  // False ends the event before it is stored (a tip that arrived after its refund).
  virtual boost::asio::awaitable<bool> admit_before_store(const Event& event);
  // The time of the platform's last event, once the event was stored.
  virtual void note_platform_event(Platform platform, std::int64_t now_ms);
  // Channel totals and the follow-ups of kinds other than chat messages.
  virtual boost::asio::awaitable<void> kind_followups(Event& event);
  virtual void record_history(const Event& event, const std::optional<ChatterKind>& chatter);
  virtual boost::asio::awaitable<void> alert_pipeline(const Event& event);
  virtual boost::asio::awaitable<void> speak_chat(const Event& event);
  virtual void hand_to_automations(const Event& event);
  // Moments, chat spikes, ad-break and scene rules.
  virtual boost::asio::awaitable<void> chat_followups(const Event& event);
  // The session tallies (and credits when they changed).
  virtual void note_session(const Event& event);
  virtual void note_loyalty_chatter(const Event& event);
  virtual void offer_smart_moderation(const Event& event);
  virtual void welcome_chatter(const Event& event, const ChatterKind& kind);
  virtual void offer_smart_question(const Event& event);
  virtual boost::asio::awaitable<StreamInfoText> stream_info();
  virtual void start_studio_task(const StudioChatRequest& request);
  // A moderator's "!game …" or "!title …": runs detached and answers by itself.
  virtual void start_game_title_command(const Event& event, const BuiltinRequest& request);
  // The reply of a built-in command, if any.
  virtual boost::asio::awaitable<std::optional<std::string>> answer_builtin_command(const Event& event,
                                                                                    const BuiltinRequest& request);
  virtual boost::asio::awaitable<void> refresh_labels();
};

}  // namespace qv::engine
