#pragma once
// A running giveaway: viewers enter with the keyword in chat, optionally paying points,
// subscribers getting a second ticket when allowed. The engine closes it and draws the
// winners. Plain value; the engine serialises access to the current giveaway.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "qv/core/bot/giveaway.hpp"
#include "qv/core/engage/giveaway_check.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::engage {

inline constexpr std::size_t kMaxGiveawayEntries = 100'000;
inline constexpr std::size_t kMaxListedEntrants = 500;

struct GiveawayEntry {
  std::string user_id;
  std::string login;  // the display name when the viewer has no login
  std::string display_name;
  std::string key;         // one entry per key
  std::uint64_t paid = 0;  // points paid, refunded by the engine when needed
  Platform platform = Platform::Twitch;
  std::uint8_t tickets = 1;  // 1, or 2 with the subscriber bonus

  // The form views list: no key, no points paid.
  [[nodiscard]] bot::GiveawayEntry shown() const;

  friend bool operator==(const GiveawayEntry&, const GiveawayEntry&) = default;
};

enum class EntryRefusal : std::uint8_t { Closed, AlreadyEntered, NotAllowed, Full };

// The view routes answer with; entrants newest first, at most 500.
using GiveawayView = bot::Giveaway;

// What overlays and viewers see.
struct GiveawayPublicView {
  std::string id;
  std::string prize;
  std::string keyword;
  bool open = false;
  std::uint64_t entries = 0;
  std::optional<bot::GiveawayEntry> winner;  // the most recently drawn

  friend bool operator==(const GiveawayPublicView&, const GiveawayPublicView&) = default;
};
QV_JSON_RECORD(GiveawayPublicView, field("id", &Self::id), field("prize", &Self::prize),
               field("keyword", &Self::keyword), field("open", &Self::open), field("entries", &Self::entries),
               field("winner", &Self::winner))

struct Giveaway {
  std::string id;
  std::string prize;
  std::string keyword;  // lower case, with its "!"
  std::int64_t cost = 0;
  bool subscriber_bonus = false;
  std::int64_t started_at = 0;  // Unix ms
  bool open = true;
  bool ended = false;
  std::vector<GiveawayEntry> entries;  // in order of entry
  std::vector<GiveawayEntry> winners;  // in draw order; appended by the engine
  std::unordered_set<std::string> entered;

  // Open, with no entries and no winners.
  [[nodiscard]] static Giveaway create(std::string id, GiveawayDraft draft, std::int64_t started_at);

  // Whether the chat message's command word is the keyword (ASCII case ignored).
  [[nodiscard]] bool is_entry_message(std::string_view message) const;
  [[nodiscard]] Result<void, EntryRefusal> can_enter(std::string_view key, const Actor& viewer) const;
  Result<GiveawayEntry, EntryRefusal> enter(std::string_view key, const Actor& viewer, std::uint64_t paid);

  [[nodiscard]] GiveawayView view() const;
  [[nodiscard]] GiveawayPublicView public_view() const;
};

// "Giveaway: {prize}! Type {keyword} to enter." with the cost and subscriber sentences.
[[nodiscard]] std::string giveaway_announcement(const Giveaway& giveaway);

}  // namespace qv::engage
