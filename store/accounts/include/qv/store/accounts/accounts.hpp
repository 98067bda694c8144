#pragma once
// The connected account per platform and the channel's last follower and paid-subscriber
// totals. Writes are one write transaction each, the read runs on a reader. Blocking; any
// thread (normally the blocking pool).
#include <cstdint>
#include <vector>

#include "qv/core/diagnostics/channel_totals.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/enum.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::store {

enum class TotalMetric : std::uint8_t { Followers, PaidSubs };
QV_JSON_ENUM(TotalMetric, "followers", "paid_subs")

using TotalStatus = diagnostics::ChannelTotalStatus;
using diagnostics::ChannelTotal;

struct StoredChannelTotal {
  Platform platform = Platform::Twitch;
  TotalMetric metric = TotalMetric::Followers;
  ChannelTotal total;
  friend bool operator==(const StoredChannelTotal&, const StoredChannelTotal&) = default;
};

// Stores the account; true when another user took the platform and its totals went.
[[nodiscard]] Result<bool, StoreError> connect_account(Db& db, const AccountRecord& account);
// Stores the account's profile; the totals stay.
[[nodiscard]] Result<void, StoreError> save_account(Db& db, const AccountRecord& account);
// Drops the platform's totals and account; true when an account row went.
[[nodiscard]] Result<bool, StoreError> forget_platform(Db& db, Platform platform);
[[nodiscard]] Result<void, StoreError> save_channel_total(Db& db, Platform platform, TotalMetric metric,
                                                          const ChannelTotal& total);
// Every stored total this program can name; rows with unknown names are skipped.
[[nodiscard]] Result<std::vector<StoredChannelTotal>, StoreError> channel_totals(Db& db);

}  // namespace qv::store
