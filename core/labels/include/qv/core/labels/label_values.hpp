#pragma once
// The texts of the money-like labels of a period (tips total, top tip, top supporter),
// and the rough value in US cents used only to rank gifts in different currencies.
// Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/labels/label_source.hpp"
#include "qv/core/labels/period_tally.hpp"

namespace qv::labels {

// Rough value of an amount in US cents, truncated toward zero. Ranking only: amounts
// are never converted for display.
[[nodiscard]] __int128 approx_us_cents(std::int64_t minor, std::string_view currency);

// Per-currency sums joined with " · "; "0" without tips.
[[nodiscard]] std::string tips_total_text(const PeriodTally& tally);
// The biggest giver in one currency: "{name} {money}"; empty without tips.
[[nodiscard]] std::string top_tip_text(const PeriodTally& tally);
// The supporter who gave most in all forms: "{name} ({money…, n subs, n bits})";
// empty when nobody gave anything that scores.
[[nodiscard]] std::string top_supporter_text(const PeriodTally& tally);

// The value of a session, monthly or all-time source read from that period's tally
// (pass an empty tally when the period has none yet); none for the latest-event
// sources and the hype train, whose texts come from the latest labels.
[[nodiscard]] std::optional<std::string> tally_label_value(LabelSource source, const PeriodTally& tally);

}  // namespace qv::labels
