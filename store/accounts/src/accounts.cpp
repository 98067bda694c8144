#include "qv/store/accounts/accounts.hpp"

#include <limits>
#include <string>

#include "qv/json/read.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kUpsertAccount =
    "INSERT INTO accounts(platform, user_id, login, display_name, avatar_url, scopes, connected_at) VALUES (?1, ?2, "
    "?3, ?4, ?5, ?6, ?7) ON CONFLICT(platform) DO UPDATE SET user_id = excluded.user_id, login = excluded.login, "
    "display_name = excluded.display_name, avatar_url = excluded.avatar_url, scopes = excluded.scopes, "
    "connected_at = excluded.connected_at";

Result<void, StoreError> upsert_account(Connection& c, const AccountRecord& a, const std::string& scopes) {
  QV_TRY(c.execute(kUpsertAccount,
                   {a.platform, a.user_id, a.login, a.display_name, a.avatar_url, scopes, a.connected_at}));
  return {};
}

template <class E>
std::optional<E> named(std::string_view name) {
  auto v = json::enum_from_name<E>(name);
  if (!v) return std::nullopt;
  return *v;
}

Result<std::optional<StoredChannelTotal>, StoreError> total_from_row(const Row& r) {
  auto platform = platform_from_name(QV_TRY(r.text(0)));
  auto metric = named<TotalMetric>(QV_TRY(r.text(1)));
  auto value = QV_TRY(r.opt_int64(2));
  auto status = named<TotalStatus>(QV_TRY(r.text(3)));
  auto reason = QV_TRY(r.opt_text(4));
  auto rounded = QV_TRY(r.int64(5));
  auto since_connected = QV_TRY(r.int64(6));
  auto updated_at = QV_TRY(r.opt_int64(7));
  if (!platform || !metric || !status) return std::optional<StoredChannelTotal>();
  StoredChannelTotal out{*platform, *metric, {}};
  if (value && *value >= 0) out.total.value = static_cast<std::uint64_t>(*value);
  out.total.status = *status;
  // Reasons this build does not name read as none.
  if (reason) out.total.reason = named<diagnostics::ChannelTotalReason>(*reason);
  out.total.rounded = rounded != 0;
  out.total.since_connected = since_connected != 0;
  out.total.updated_at = updated_at;
  return std::optional<StoredChannelTotal>(out);
}

}  // namespace

Result<bool, StoreError> connect_account(Db& db, const AccountRecord& account) {
  auto scopes = json::write_text(account.scopes);
  return db.write_transaction([&](Connection& c) -> Result<bool, StoreError> {
    bool dropped = false;
    // A failed look-up counts as no earlier account: the totals stay.
    auto row = c.query_row("SELECT user_id FROM accounts WHERE platform = ?1", {account.platform});
    if (row && *row) {
      auto stored = (*row)->text(0);
      if (stored && *stored != account.user_id) {
        QV_TRY(c.execute("DELETE FROM channel_totals WHERE platform = ?1", {account.platform}));
        dropped = true;
      }
    }
    QV_TRY(upsert_account(c, account, scopes));
    return dropped;
  });
}

Result<void, StoreError> save_account(Db& db, const AccountRecord& account) {
  auto scopes = json::write_text(account.scopes);
  return db.write_transaction([&](Connection& c) { return upsert_account(c, account, scopes); });
}

Result<bool, StoreError> forget_platform(Db& db, Platform platform) {
  auto name = platform_name(platform);
  return db.write_transaction([&](Connection& c) -> Result<bool, StoreError> {
    QV_TRY(c.execute("DELETE FROM channel_totals WHERE platform = ?1", {name}));
    return QV_TRY(c.execute("DELETE FROM accounts WHERE platform = ?1", {name})) > 0;
  });
}

Result<void, StoreError> save_channel_total(Db& db, Platform platform, TotalMetric metric, const ChannelTotal& total) {
  std::optional<std::int64_t> value;
  if (total.value) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    value = static_cast<std::int64_t>(*total.value > kMax ? kMax : *total.value);
  }
  std::optional<std::string_view> reason;
  if (total.reason) reason = json::enum_of<diagnostics::ChannelTotalReason>.name_of(*total.reason);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO channel_totals(platform, metric, value, status, reason, rounded, since_connected, updated_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(platform, metric) DO UPDATE SET value = excluded.value, "
        "status = excluded.status, reason = excluded.reason, rounded = excluded.rounded, since_connected = "
        "excluded.since_connected, updated_at = excluded.updated_at",
        {platform_name(platform), json::enum_of<TotalMetric>.name_of(metric), value,
         json::enum_of<TotalStatus>.name_of(total.status), reason, total.rounded ? 1 : 0, total.since_connected ? 1 : 0,
         total.updated_at}));
    return {};
  });
}

Result<std::vector<StoredChannelTotal>, StoreError> channel_totals(Db& db) {
  return db.read_connection([&](Connection& c) -> Result<std::vector<StoredChannelTotal>, StoreError> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT platform, metric, value, status, reason, rounded, since_connected, updated_at FROM channel_totals"));
    std::vector<StoredChannelTotal> out;
    for (const auto& r : rows) {
      if (auto t = QV_TRY(total_from_row(r))) out.push_back(*t);
    }
    return out;
  });
}

}  // namespace qv::store
