#pragma once
// The store's read queries. Each runs on the next reader connection (Db::read_connection)
// under that reader's lock, binds its parameters by number and turns the rows into
// records; the first row that fails to convert fails the whole query. Blocking; any
// thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/core/designs/design.hpp"
#include "qv/core/diagnostics/stored_trees.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/labels/latest_labels.hpp"
#include "qv/core/labels/period_tally.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

// What the queries below give back.
struct CounterEntry {
  std::string name;
  std::int64_t value = 0;
  bool operator==(const CounterEntry&) const = default;
};
struct ViewerName {
  std::string user_id;
  std::string display_name;
  bool operator==(const ViewerName&) const = default;
};
struct LoyaltyEntry {
  std::int64_t viewer_id = 0;
  std::string platform;  // of the person's most recently seen account
  std::string user_id;
  std::string login;
  std::string display_name;
  std::int64_t points = 0;
  bool operator==(const LoyaltyEntry&) const = default;
};
struct ViewerActivity {
  std::int64_t viewer_id = 0;
  std::optional<std::int64_t> last_message_at;  // over all of the person's accounts
  std::int64_t messages = 0;
  bool operator==(const ViewerActivity&) const = default;
};
struct ViewerIdentity {
  std::string platform;
  std::string user_id;
  std::string login;
  std::string display_name;
  std::int64_t first_seen = 0;
  std::int64_t last_seen = 0;
  std::int64_t messages = 0;
  std::int64_t timeouts = 0;
  bool operator==(const ViewerIdentity&) const = default;
};
struct ViewerCard {
  std::int64_t viewer_id = 0;
  std::string note;
  std::vector<ViewerIdentity> identities;  // oldest first
  bool operator==(const ViewerCard&) const = default;
};
struct ApiKeyRecord {
  std::string id;
  std::string name;
  std::string prefix;
  std::optional<std::string> key_hash;  // only when looked up by hash
  std::vector<std::string> scopes;
  std::int64_t created_at = 0;
  std::optional<std::int64_t> expires_at;
  std::optional<std::int64_t> last_used;
  std::optional<std::int64_t> revoked_at;
  bool operator==(const ApiKeyRecord&) const = default;
};
struct ApiKeyAuditEntry {
  std::string id;
  std::string key_id;
  std::string key_name;
  std::string method;
  std::string path;
  std::int64_t status = 0;
  std::int64_t at = 0;
  bool operator==(const ApiKeyAuditEntry&) const = default;
};
struct AccountRecord {
  std::string platform;
  std::string user_id;
  std::string login;
  std::string display_name;
  std::optional<std::string> avatar_url;
  std::vector<std::string> scopes;
  std::int64_t connected_at = 0;
  bool operator==(const AccountRecord&) const = default;
};
struct SupportSnapshot {
  labels::PeriodTally tally;
  std::int64_t max_seq = 0;  // every later event was stored after the snapshot
};

template <class T>
using ReadResult = Result<T, StoreError>;

[[nodiscard]] ReadResult<std::optional<std::string>> find_event_id(Db& db, Platform platform, std::string_view source_id);
[[nodiscard]] ReadResult<std::optional<std::int64_t>> watch_minutes(Db& db, std::string_view platform,
                                                                    std::string_view user_id);
[[nodiscard]] ReadResult<std::int64_t> count_quotes(Db& db);
[[nodiscard]] ReadResult<std::vector<CounterEntry>> list_counters(Db& db);
[[nodiscard]] ReadResult<std::vector<diagnostics::Quote>> list_quotes(Db& db);
[[nodiscard]] ReadResult<std::vector<studio::StreamMarker>> list_markers(Db& db, std::int64_t since, std::int64_t limit);
[[nodiscard]] ReadResult<std::optional<designs::Design>> get_design(Db& db, std::string_view id);
[[nodiscard]] ReadResult<std::vector<designs::Design>> list_designs(Db& db);
[[nodiscard]] ReadResult<std::optional<ViewerName>> find_viewer_by_name(Db& db, std::string_view platform,
                                                                        std::string_view name);
[[nodiscard]] ReadResult<std::vector<LoyaltyEntry>> loyalty_top(Db& db, std::int64_t limit);
[[nodiscard]] ReadResult<std::optional<ViewerActivity>> viewer_activity(Db& db, std::string_view platform,
                                                                        std::string_view user_id);
// NotFound("viewer") when the account has never been seen.
[[nodiscard]] ReadResult<ViewerCard> viewer_card(Db& db, std::string_view platform, std::string_view user_id);
[[nodiscard]] ReadResult<std::vector<ApiKeyAuditEntry>> list_key_audit(Db& db, std::int64_t limit);
[[nodiscard]] ReadResult<std::optional<ApiKeyRecord>> find_api_key(Db& db, std::string_view key_hash);
[[nodiscard]] ReadResult<std::vector<ApiKeyRecord>> list_api_keys(Db& db);
[[nodiscard]] ReadResult<std::vector<AccountRecord>> list_accounts(Db& db);

// The "latest" labels rebuilt from the live, visible log.
[[nodiscard]] ReadResult<labels::Labels> load_latest_labels(Db& db);
// Live, visible events of `kinds` in [from, to) (an open bound when none), and every
// live, visible reversal, counted in log order.
[[nodiscard]] ReadResult<labels::PeriodTally> count_period(Db& db, const std::vector<std::string>& kinds,
                                                           std::optional<std::int64_t> from,
                                                           std::optional<std::int64_t> to);
// The supporter kinds counted over [from, to) together with the log's highest seq, read
// in one snapshot.
[[nodiscard]] ReadResult<SupportSnapshot> count_support_snapshot(Db& db, std::optional<std::int64_t> from,
                                                                 std::optional<std::int64_t> to);

}  // namespace qv::store
