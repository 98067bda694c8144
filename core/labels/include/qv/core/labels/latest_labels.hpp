#pragma once
// The latest follower, subscriber, gifter, tipper, cheerer and raider that labels show,
// fed one live event at a time. Plain value; the engine's label code changes it from
// one place at a time.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

#include "qv/core/events/event.hpp"
#include "qv/core/events/money.hpp"

namespace qv::labels {

struct LatestGifter {
  std::string name;
  std::uint32_t count = 0;  // gifts in the batch
  friend bool operator==(const LatestGifter&, const LatestGifter&) = default;
};
struct LatestTip {
  std::string name;  // "Anonymous" for an anonymous payer
  Money amount;
  friend bool operator==(const LatestTip&, const LatestTip&) = default;
};
struct LatestCheer {
  std::string name;
  std::uint64_t bits = 0;
  friend bool operator==(const LatestCheer&, const LatestCheer&) = default;
};
struct LatestRaider {
  std::string name;
  std::uint32_t viewers = 0;
  friend bool operator==(const LatestRaider&, const LatestRaider&) = default;
};
struct RecentTip {
  std::optional<std::string> source_id;
  LatestTip tip;
  friend bool operator==(const RecentTip&, const RecentTip&) = default;
};

inline constexpr std::size_t kRecentTipsMax = 32;

struct Labels {
  std::optional<std::string> latest_follower;
  std::optional<std::string> latest_subscriber;  // own subscriptions only
  std::optional<LatestGifter> latest_gifter;
  std::optional<LatestTip> latest_tip;
  std::optional<LatestCheer> latest_cheer;
  std::optional<LatestRaider> latest_raider;
  std::deque<RecentTip> recent_tips;  // newest last
  std::set<std::string, std::less<>> reversed_ids;

  // Only live events change the labels.
  void note_latest(const Event& event);

  friend bool operator==(const Labels&, const Labels&) = default;
};

// The text of latest-event source 0 (follower) to 5 (raider); empty while there is no
// such event yet; none for any other number.
[[nodiscard]] std::optional<std::string> latest_label_text(const Labels& labels, unsigned which);

}  // namespace qv::labels
