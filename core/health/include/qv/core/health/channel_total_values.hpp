#pragma once
// The transitions of one channel total (followers, paid subscribers) shown by counter
// widgets: a platform reading, follows and subs the program counts itself, and a failed
// read that keeps the last good number. Pure; any thread.
#include <cstdint>
#include <optional>
#include <variant>

#include "qv/core/diagnostics/channel_totals.hpp"

namespace qv::health {

using diagnostics::ChannelTotal;
using diagnostics::ChannelTotalReason;
using diagnostics::ChannelTotalStatus;

// What a connector reports for one total.
struct TotalCount {
  std::uint64_t value = 0;
  bool rounded = false;  // three significant digits above 1,000
};
struct TotalHidden {};
struct TotalUnavailable {
  ChannelTotalReason reason = ChannelTotalReason::NotAvailable;
};
using ChannelTotalReading = std::variant<TotalCount, TotalHidden, TotalUnavailable>;

[[nodiscard]] ChannelTotal channel_total_from_reading(const ChannelTotalReading& reading, std::int64_t at_ms);

// The total with n more counted, or none when it has no number to count on (hidden,
// unavailable): the caller keeps the old total.
[[nodiscard]] std::optional<ChannelTotal> channel_total_add_seen(const ChannelTotal& total, std::uint64_t n,
                                                                 std::int64_t now_ms);

// Marks a failed read; the last good number stays visible.
[[nodiscard]] ChannelTotal channel_total_with_error(const ChannelTotal& total, ChannelTotalReason reason);

}  // namespace qv::health
