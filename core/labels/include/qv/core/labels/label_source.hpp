#pragma once
// The figure a label shows, named by `source` in a label's configuration. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::labels {

enum class LabelSource : std::uint8_t {
  LatestFollower,
  LatestSub,
  LatestGifter,
  LatestTip,
  LatestBits,
  LatestRaid,
  SessionFollows,
  SessionSubs,
  SessionBits,
  SessionTips,
  SessionRaids,
  TopTipSession,
  TopSupporterSession,
  MonthlyFollows,
  MonthlySubs,
  MonthlyBits,
  MonthlyTips,
  MonthlyRaids,
  TopTipMonthly,
  TopSupporterMonthly,
  AlltimeFollows,
  AlltimeSubs,
  AlltimeBits,
  AlltimeTips,
  AlltimeRaids,
  TopTipAlltime,
  TopSupporterAlltime,
  HypeTrain,
};
inline constexpr std::size_t kLabelSourceCount = 28;

// Exact, case-sensitive name; "combo_train" is a second name of hype_train.
[[nodiscard]] std::optional<LabelSource> parse_label_source(std::string_view name);
[[nodiscard]] std::string_view label_source_name(LabelSource source);

// Which tally a source reads; Latest covers the six latest-event sources and the hype train.
enum class LabelPeriod : std::uint8_t { Latest, Session, Month, Alltime };
[[nodiscard]] LabelPeriod label_period(LabelSource source);

}  // namespace qv::labels
