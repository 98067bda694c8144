#pragma once
// The bot's own ban list (settings row `ban_list`): every viewer banned through the
// program, with where, when, why and by whom. Plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/pair.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

// The same person's account on another platform, written as the pair [platform, user id].
struct LinkedAccount {
  Platform platform = Platform::Twitch;
  std::string user_id;

  friend bool operator==(const LinkedAccount&, const LinkedAccount&) = default;
};

struct BanEntry {
  Platform platform = Platform::Twitch;
  std::optional<std::string> user_id;  // none when the platform gave none
  std::string login;
  std::optional<std::string> reason;
  std::int64_t at = 0;  // ms since the epoch
  std::vector<LinkedAccount> linked;
  std::string display_name;
  bool everywhere = false;
  std::optional<std::string> by;
  bool offline = false;  // made from the phone while the computer was off

  friend bool operator==(const BanEntry&, const BanEntry&) = default;
};
QV_JSON_RECORD(BanEntry,
               field("platform", &Self::platform),
               field("user_id", &Self::user_id),
               field("login", &Self::login),
               field("reason", &Self::reason),
               field("at", &Self::at),
               field("linked", &Self::linked, defaulted),
               field("display_name", &Self::display_name, defaulted),
               field("everywhere", &Self::everywhere, defaulted),
               field("by", &Self::by, defaulted),
               field("offline", &Self::offline, defaulted))

struct BanList {
  std::vector<BanEntry> entries;  // oldest first
  bool match_names = false;       // also recognise a matching login on another platform

  friend bool operator==(const BanList&, const BanList&) = default;
};
QV_JSON_RECORD(BanList, field("entries", &Self::entries), field("match_names", &Self::match_names))

}  // namespace qv::bot

namespace qv::json {

// A two-element array; anything shorter or longer fails.
template <>
struct Codec<bot::LinkedAccount>
    : PairCodec<bot::LinkedAccount, Platform, std::string, &bot::LinkedAccount::platform,
                &bot::LinkedAccount::user_id> {};

}  // namespace qv::json
