#pragma once
// The channel's last follower and paid-subscriber totals per connected platform, with how
// far to trust each number. Written only, as a value tree. Plain values; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::diagnostics {

enum class ChannelTotalStatus : std::uint8_t { Ok, Hidden, Unavailable, Error };
QV_JSON_ENUM(ChannelTotalStatus, "ok", "hidden", "unavailable", "error")

enum class ChannelTotalReason : std::uint8_t { Hidden, NeedsAffiliate, NotAvailable, Reconnect, Failed };
QV_JSON_ENUM(ChannelTotalReason, "hidden", "needs_affiliate", "not_available", "reconnect", "failed")

struct ChannelTotal {
  std::optional<std::uint64_t> value;  // the last good number; none when hidden or unavailable
  ChannelTotalStatus status = ChannelTotalStatus::Ok;
  std::optional<ChannelTotalReason> reason;  // why it is not ok
  bool rounded = false;          // the platform rounds it to 3 digits above 1,000
  bool since_connected = false;  // counted here since the account was connected
  std::optional<std::int64_t> updated_at;  // ms since the Unix epoch
  bool operator==(const ChannelTotal&) const = default;
};
QV_JSON_RECORD(ChannelTotal,
               field("value", &Self::value),
               field("status", &Self::status),
               field("reason", &Self::reason, defaulted, omit_if_none),
               field("rounded", &Self::rounded),
               field("since_connected", &Self::since_connected),
               field("updated_at", &Self::updated_at, defaulted, omit_if_none))

// Platform name ("kick", "twitch", "youtube") to total name ("followers", "paid_subs").
using ChannelTotals = std::map<std::string, std::map<std::string, ChannelTotal>>;

[[nodiscard]] json::Value serialize_platform_status(const ChannelTotals& totals);

// GET /channel-totals answers with the table under `totals`.
struct ChannelTotalsResponse {
  ChannelTotals totals;
};
[[nodiscard]] json::Value serialize_channel_totals_response(const ChannelTotalsResponse& r);

}  // namespace qv::diagnostics
