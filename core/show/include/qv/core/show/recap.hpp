#pragma once
// The recap of a stream from the events it received: counts, who followed, subscribed,
// gifted, tipped and raided, and the names to thank. Pure; any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/event.hpp"

namespace qv::show {

// Amounts per name (here: minor units per currency code), in order of first addition.
struct TallyEntry {
  std::string name;
  std::int64_t amount = 0;
  friend bool operator==(const TallyEntry&, const TallyEntry&) = default;
};
using Tally = std::vector<TallyEntry>;

// Adds into the entry of exactly that name, saturating, or appends a new entry.
void add_to_tally(Tally& tally, std::string_view name, std::int64_t amount);

// Running totals the engine kept for the stream; they replace the counted figures.
struct RecapTotals {
  Tally tips;
  std::uint64_t follows = 0;
  std::uint64_t subs = 0;
  std::uint64_t bits = 0;
  std::uint64_t messages = 0;
  std::uint64_t peak_viewers = 0;
};

struct RecapFollower {
  std::string name;
  Platform platform = Platform::Twitch;
  friend bool operator==(const RecapFollower&, const RecapFollower&) = default;
};
struct RecapSubscriber {
  std::string name;
  std::uint32_t months = 0;
  std::uint32_t gifted = 0;
  Platform platform = Platform::Twitch;
  friend bool operator==(const RecapSubscriber&, const RecapSubscriber&) = default;
};
struct RecapTipper {
  std::string name;
  Tally amounts;
  std::uint64_t bits = 0;
  Platform platform = Platform::Twitch;
  friend bool operator==(const RecapTipper&, const RecapTipper&) = default;
};
struct RecapRaider {
  std::string name;
  std::uint32_t viewers = 0;
  Platform platform = Platform::Twitch;
  friend bool operator==(const RecapRaider&, const RecapRaider&) = default;
};
struct TopChatter {
  std::string name;
  std::uint64_t messages = 0;
  friend bool operator==(const TopChatter&, const TopChatter&) = default;
};

inline constexpr std::size_t kRecapListMax = 200;

struct Recap {
  std::optional<std::int64_t> started_at;
  std::optional<std::int64_t> ended_at;  // none while live
  bool live = false;
  std::uint64_t follows = 0;
  std::uint64_t subs = 0;
  Tally tips;
  std::uint64_t bits = 0;
  std::uint64_t messages = 0;
  std::uint64_t peak_viewers = 0;
  // In order of first appearance, at most 200 each.
  std::vector<RecapFollower> new_followers;
  std::vector<RecapSubscriber> subscribers;
  std::vector<RecapTipper> tippers;
  std::vector<RecapRaider> raiders;
  std::vector<TopChatter> top_chatters;
  std::vector<std::string> thanks;  // at most 200, "Anonymous" never
  friend bool operator==(const Recap&, const Recap&) = default;
};

[[nodiscard]] Recap build_recap(std::optional<std::int64_t> started_at, std::optional<std::int64_t> ended_at,
                                bool live, std::span<const Event> events, std::vector<TopChatter> top_chatters,
                                std::uint64_t message_count, const std::optional<RecapTotals>& totals);

}  // namespace qv::show
