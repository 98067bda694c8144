#pragma once
// The running or last giveaway with its entrants, as the API and overlay snapshots show
// it (value trees, keys in byte order). Written only. Plain data.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct GiveawayEntry {
  Platform platform = Platform::Twitch;
  std::string user_id;
  std::string login;
  std::string display_name;
  std::uint8_t tickets = 0;

  friend bool operator==(const GiveawayEntry&, const GiveawayEntry&) = default;
};
QV_JSON_RECORD(GiveawayEntry,
               field("platform", &Self::platform),
               field("user_id", &Self::user_id),
               field("login", &Self::login),
               field("display_name", &Self::display_name),
               field("tickets", &Self::tickets))

struct Giveaway {
  std::string id;
  std::string prize;
  std::string keyword;  // the chat word that enters
  std::int64_t cost = 0;  // loyalty points per ticket
  bool subscriber_bonus = false;
  std::int64_t started_at = 0;
  bool open = false;
  bool ended = false;
  std::uint64_t entries = 0;
  std::uint64_t tickets = 0;
  std::vector<GiveawayEntry> entrants;  // in order of entry
  std::vector<GiveawayEntry> winners;   // in draw order

  friend bool operator==(const Giveaway&, const Giveaway&) = default;
};
QV_JSON_RECORD(Giveaway,
               field("id", &Self::id),
               field("prize", &Self::prize),
               field("keyword", &Self::keyword),
               field("cost", &Self::cost),
               field("subscriber_bonus", &Self::subscriber_bonus),
               field("started_at", &Self::started_at),
               field("open", &Self::open),
               field("ended", &Self::ended),
               field("entries", &Self::entries),
               field("tickets", &Self::tickets),
               field("entrants", &Self::entrants),
               field("winners", &Self::winners))

[[nodiscard]] json::Value serialize_giveaway_entry(const GiveawayEntry& entry);
[[nodiscard]] json::Value serialize_giveaway(const Giveaway& giveaway);

}  // namespace qv::bot
