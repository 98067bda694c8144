#pragma once
// The alert rules table: the kept order, the one-time default rules, saving, deleting and
// the platform clone that moves one platform's share of a rule into a new rule right
// after it. Writes are one write transaction each; the list reads on a reader unless a
// connection is given. Blocking; any thread (normally the blocking pool).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

using alerts::AlertRule;

inline constexpr std::size_t kMaxRuleIdBytes = 80;

struct PlatformClone {
  AlertRule parent;                  // the stored rule afterwards
  AlertRule created;                 // the rule for the platform (parent itself on a whole move)
  std::optional<AlertRule> sibling;  // the platform's rule for the kinds `created` didn't take
  std::vector<std::string> updated_overlay_ids;
  std::vector<std::string> updated_design_ids;
  std::vector<AlertRule> rules;  // every rule afterwards, in list order
};

// Position then id order, on the connection given.
[[nodiscard]] Result<std::vector<AlertRule>, StoreError> list_alert_rules(Connection& conn);
[[nodiscard]] Result<bool, StoreError> alert_rule_exists(Connection& conn, std::string_view id);
// The stored "alert_rules_seeded" text, if any.
[[nodiscard]] Result<std::optional<std::string>, StoreError> alert_rules_seeded(Connection& conn);
[[nodiscard]] Result<void, StoreError> mark_alert_rules_seeded(Db& db);

// The list the engine works with; an empty table that was never seeded gets the default
// rules first.
[[nodiscard]] Result<std::vector<AlertRule>, StoreError> alert_rules(Db& db);
// Creates the rule at the end of the list or replaces it in place.
[[nodiscard]] Result<void, StoreError> save_alert_rule(Db& db, const AlertRule& rule);
// NotFound("alert rule") when no rule has that id.
[[nodiscard]] Result<void, StoreError> delete_alert_rule(Db& db, std::string_view id);
[[nodiscard]] Result<PlatformClone, StoreError> clone_alert_rule_for_platform(Db& db, std::string_view id,
                                                                              Platform platform,
                                                                              std::optional<AlertRule> replacement);

// A free id for a clone of `parent_id` on `platform`, inside the caller's transaction.
[[nodiscard]] Result<std::string, StoreError> make_clone_rule_id(Connection& tx, std::string_view parent_id,
                                                                 Platform platform,
                                                                 std::optional<std::string_view> suffix,
                                                                 std::optional<std::string_view> avoid);

}  // namespace qv::store
