#pragma once
// Duel challenges waiting for the challenged viewer's answer. The chat-command step
// keeps one table behind a mutex of its own and holds it for each call. Pure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::engage {

struct PendingDuel {
  std::string platform;         // name of the platform whose chat the challenge came from
  std::string challenger;       // the author as the chat message identifies them
  std::string challenger_name;  // for the replies
  std::string target;           // the challenged viewer's name as typed, lower-cased
  std::int64_t bet = 0;
  std::int64_t expires_at_ms = 0;  // wall clock; the challenge lapses at this instant

  friend bool operator==(const PendingDuel&, const PendingDuel&) = default;
};

inline constexpr std::size_t kMaxPendingDuels = 200;

// In the order the challenges were made.
struct DuelTable {
  std::vector<PendingDuel> duels;
};

// Drops every challenge whose time is at or before now.
void prune_duels(DuelTable& table, std::int64_t now_ms);

// Adds the challenge, or gives the refusal sentence for the challenger.
[[nodiscard]] std::optional<std::string> add_duel(DuelTable& table, PendingDuel duel, std::int64_t now_ms);

// Removes and returns the first challenge on that platform waiting for that viewer
// (ASCII case ignored).
[[nodiscard]] std::optional<PendingDuel> take_duel(DuelTable& table, std::string_view platform, std::string_view viewer,
                                                   std::int64_t now_ms);

}  // namespace qv::engage
