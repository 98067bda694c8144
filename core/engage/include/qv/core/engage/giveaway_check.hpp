#pragma once
// The check of a giveaway's start request: what can be won, the chat word that enters
// and the entry cost in loyalty points. Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/result.hpp"

namespace qv::engage {

// The start request as the route reads it.
struct GiveawayStart {
  std::string prize;
  std::string keyword;
  std::uint64_t cost = 0;
  bool subscriber_bonus = false;

  friend bool operator==(const GiveawayStart&, const GiveawayStart&) = default;
};

// A checked request: prize with white space runs joined, keyword lower-cased.
struct GiveawayDraft {
  std::string prize;
  std::string keyword;
  std::int64_t cost = 0;  // 0 to 1,000,000,000
  bool subscriber_bonus = false;

  friend bool operator==(const GiveawayDraft&, const GiveawayDraft&) = default;
};

inline constexpr std::uint64_t kMaxGiveawayCost = 1'000'000'000;

// The cleaned request, or the first failing field's message.
[[nodiscard]] Result<GiveawayStart, std::string> check_giveaway_start(const GiveawayStart& start);

// The same rules, giving the draft a giveaway is built from.
[[nodiscard]] Result<GiveawayDraft, std::string> check_giveaway(std::string_view prize, std::string_view keyword,
                                                                std::uint64_t cost, bool subscriber_bonus);

}  // namespace qv::engage
