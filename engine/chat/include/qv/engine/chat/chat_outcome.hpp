#pragma once
// What the chat step tells the intake about one message, and the intake's working
// record for one event. Plain values; live only while one event is handled.
#include <cstdint>
#include <optional>
#include <string>

namespace qv::engine {

// How the welcome feature sees the sender of a live chat message.
struct ChatterKind {
  enum class Kind : std::uint8_t { First, Returning };
  Kind kind = Kind::First;
  std::uint32_t days = 0;  // Returning: whole days since the previous message

  friend bool operator==(const ChatterKind&, const ChatterKind&) = default;
};

struct ChatOutcome {
  enum class Kind : std::uint8_t { Pass, Removed, Held };
  Kind kind = Kind::Pass;
  std::string reason;  // Held: shown to moderators

  [[nodiscard]] static ChatOutcome pass() { return {}; }
  [[nodiscard]] static ChatOutcome removed() { return {Kind::Removed, {}}; }
  [[nodiscard]] static ChatOutcome held(std::string reason) { return {Kind::Held, std::move(reason)}; }

  friend bool operator==(const ChatOutcome&, const ChatOutcome&) = default;
};

struct IntakeState {
  bool broadcast = true;  // cleared for a removed or held chat message
  std::optional<std::string> hold_reason;
  std::optional<ChatterKind> chatter;
};

}  // namespace qv::engine
