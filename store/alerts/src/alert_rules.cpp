#include "qv/store/alerts/alert_rules.hpp"

#include <algorithm>
#include <utility>

#include "qv/store/media/overlay_writes.hpp"
#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/core/alerts/alert_match.hpp"
#include "qv/core/alerts/alert_rule_check.hpp"
#include "qv/json/read.hpp"
#include "qv/store/rows/row_readers.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kInsertRule =
    "INSERT INTO alert_rules(id, position, rule, updated_at) VALUES (?1, ?2, ?3, ?4)";
constexpr std::string_view kUpdateRule = "UPDATE alert_rules SET rule = ?2, updated_at = ?3 WHERE id = ?1";

Result<void, StoreError> check_rule(const AlertRule& rule) {
  if (auto problem = alerts::check_alert_rule(rule)) return fail(StoreError::Conflict{problem->message()});
  return {};
}

std::string with_platform(std::string_view text, Platform p) {
  return std::string(text) + " (" + std::string(platform_display_name(p)) + ")";
}

bool has_control(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto ch = decode_char(text, i);
    if (ch.valid && is_control(ch.value)) return true;
    i += ch.size;
  }
  return false;
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Taken when short enough, not the id to avoid, and not stored.
Result<bool, StoreError> id_is_free(Connection& tx, std::string_view id, std::optional<std::string_view> avoid) {
  if (id.size() > kMaxRuleIdBytes) return false;
  if (avoid && id == *avoid) return false;
  return !QV_TRY(alert_rule_exists(tx, id));
}

}  // namespace

Result<std::vector<AlertRule>, StoreError> list_alert_rules(Connection& conn) {
  auto rows = QV_TRY(conn.query_rows("SELECT rule FROM alert_rules ORDER BY position, id"));
  return collect_rows<AlertRule>(rows, [](const Row& r) { return read_json_column<AlertRule>(r, 0); });
}

Result<bool, StoreError> alert_rule_exists(Connection& conn, std::string_view id) {
  auto row = QV_TRY(conn.query_row("SELECT EXISTS(SELECT 1 FROM alert_rules WHERE id = ?1)", {id}));
  return row && QV_TRY(row->int64(0)) != 0;
}

Result<std::optional<std::string>, StoreError> alert_rules_seeded(Connection& conn) {
  auto row = QV_TRY(conn.query_row("SELECT value FROM settings WHERE key = ?1", {kAlertRulesSeededKey}));
  if (!row) return std::optional<std::string>();
  return std::optional<std::string>(QV_TRY(row->text(0)));
}

Result<void, StoreError> mark_alert_rules_seeded(Db& db) {
  return write_setting_json(db, kAlertRulesSeededKey, "true");
}

Result<std::vector<AlertRule>, StoreError> alert_rules(Db& db) {
  auto rules = QV_TRY(db.read_connection([](Connection& c) { return list_alert_rules(c); }));
  if (!rules.empty()) return rules;
  auto seeded = QV_TRY(db.read_connection([](Connection& c) { return alert_rules_seeded(c); }));
  if (seeded) {
    auto flag = json::read_text<bool>(*seeded);
    if (!flag) return fail(StoreError(flag.error()));
    // The user removed every rule: the defaults don't come back.
    if (*flag) return rules;
  }
  auto defaults = alerts::default_alert_rules();
  for (const auto& rule : defaults) QV_TRY(save_alert_rule(db, rule));
  QV_TRY(mark_alert_rules_seeded(db));
  return defaults;
}

Result<void, StoreError> save_alert_rule(Db& db, const AlertRule& rule) {
  QV_TRY(check_rule(rule));
  const std::string json = json::write_text(rule);
  const std::int64_t now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    auto row = QV_TRY(c.query_row(
        "SELECT COALESCE((SELECT position FROM alert_rules WHERE id = ?1), (SELECT COALESCE(MAX(position), -1) + 1 "
        "FROM alert_rules))",
        {rule.id}));
    const std::int64_t position = row ? QV_TRY(row->int64(0)) : 0;
    QV_TRY(c.execute(std::string(kInsertRule) +
                         " ON CONFLICT(id) DO UPDATE SET rule = excluded.rule, updated_at = excluded.updated_at",
                     {rule.id, position, json, now}));
    return {};
  });
}

Result<void, StoreError> delete_alert_rule(Db& db, std::string_view id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    if (QV_TRY(c.execute("DELETE FROM alert_rules WHERE id = ?1", {id})) == 0) {
      return fail(StoreError::NotFound{"alert rule"});
    }
    return {};
  });
}

Result<std::string, StoreError> make_clone_rule_id(Connection& tx, std::string_view parent_id, Platform platform,
                                                   std::optional<std::string_view> suffix,
                                                   std::optional<std::string_view> avoid) {
  std::string base(platform_name(platform));
  if (suffix) base += "_" + std::string(*suffix);
  const std::string first = std::string(parent_id) + "_" + base;
  if (QV_TRY(id_is_free(tx, first, avoid))) return first;
  for (int n = 2; n <= 999; ++n) {
    std::string candidate = first + "_" + std::to_string(n);
    if (QV_TRY(id_is_free(tx, candidate, avoid))) return candidate;
  }
  std::size_t cut = std::min<std::size_t>(parent_id.size(), 40);
  while (cut > 0 && !is_char_boundary(parent_id, cut)) --cut;
  std::string fallback = std::string(parent_id.substr(0, cut)) + "_" + new_ulid(LetterCase::Lower);
  if (QV_TRY(id_is_free(tx, fallback, avoid))) return fallback;
  return new_ulid(LetterCase::Lower);
}

Result<PlatformClone, StoreError> clone_alert_rule_for_platform(Db& db, std::string_view id, Platform platform,
                                                                std::optional<AlertRule> replacement) {
  const std::string display(platform_display_name(platform));
  if (platform == Platform::Facebook || platform == Platform::Quorvel) {
    return fail(StoreError::Conflict{display + " doesn't have stream alerts."});
  }
  return db.write_transaction([&](Connection& c) -> Result<PlatformClone, StoreError> {
    const std::int64_t now = now_ms();
    auto row = QV_TRY(c.query_row("SELECT position, rule FROM alert_rules WHERE id = ?1", {id}));
    if (!row) return fail(StoreError::NotFound{"alert rule"});
    const std::int64_t position = QV_TRY(row->int64(0));
    auto parsed = json::read_text<AlertRule>(QV_TRY(row->text(1)));
    if (!parsed) return fail(StoreError::Damaged{"alert rule", parsed.error().text()});
    AlertRule stored = std::move(*parsed);

    const std::vector<Platform> platforms =
        stored.platforms.empty() ? alerts::platforms_for_kinds(stored.kinds) : stored.platforms;
    if (std::find(platforms.begin(), platforms.end(), platform) == platforms.end()) {
      return fail(StoreError::Conflict{display + " doesn't have that kind of alert."});
    }
    std::vector<Platform> others;
    for (Platform p : platforms) {
      if (p != platform) others.push_back(p);
    }

    std::vector<std::string> taken = stored.kinds;
    std::vector<std::string> rest;
    if (replacement && !replacement->kinds.empty()) {
      for (const auto& k : replacement->kinds) {
        if (!contains(stored.kinds, k)) {
          return fail(StoreError::Conflict{"That alert rule no longer has the " + k +
                                           " alert (it was changed in another screen). Reload and try again."});
        }
      }
      bool splits = std::any_of(stored.kinds.begin(), stored.kinds.end(),
                                [&](const std::string& k) { return !contains(replacement->kinds, k); });
      if (splits) {
        taken.clear();
        for (const auto& k : replacement->kinds) {
          if (!contains(taken, k)) taken.push_back(k);
        }
        for (const auto& k : stored.kinds) {
          if (!contains(taken, k)) rest.push_back(k);
        }
      }
    }

    PlatformClone out;
    if (others.empty() && rest.empty()) {
      AlertRule moved = stored;
      if (replacement) {
        moved = *replacement;
        moved.id = stored.id;
        moved.kinds = taken;
      }
      moved.platforms = {platform};
      QV_TRY(check_rule(moved));
      QV_TRY(c.execute(kUpdateRule, {moved.id, json::write_text(moved), now}));
      out.parent = moved;
      out.created = std::move(moved);
      out.rules = QV_TRY(list_alert_rules(c));
      return out;
    }

    AlertRule created = replacement ? *replacement : stored;
    if (!replacement) {
      created.id.clear();
      created.name = with_platform(stored.name, platform);
    }
    created.kinds = taken;
    created.platforms = {platform};
    const std::string wanted(trim_unicode_ws(created.id));
    bool keep = !wanted.empty() && wanted != stored.id && !has_control(wanted) && wanted.size() <= kMaxRuleIdBytes &&
                !QV_TRY(alert_rule_exists(c, wanted));
    created.id = keep ? wanted : QV_TRY(make_clone_rule_id(c, stored.id, platform, std::nullopt, std::nullopt));
    QV_TRY(check_rule(created));

    std::optional<AlertRule> sibling;
    if (!others.empty() && !rest.empty()) {
      AlertRule b = stored;
      b.id = QV_TRY(make_clone_rule_id(c, stored.id, platform, "rest", created.id));
      b.name = with_platform(stored.name, platform);
      b.kinds = rest;
      b.platforms = {platform};
      QV_TRY(check_rule(b));
      sibling = std::move(b);
    }

    if (others.empty()) {
      stored.kinds = rest;
    } else {
      stored.platforms = others;
    }
    QV_TRY(check_rule(stored));

    QV_TRY(c.execute(kUpdateRule, {stored.id, json::write_text(stored), now}));
    const std::int64_t shift = sibling ? 2 : 1;
    QV_TRY(c.execute("UPDATE alert_rules SET position = position + ?2 WHERE position > ?1", {position, shift}));
    QV_TRY(c.execute(kInsertRule, {created.id, position + 1, json::write_text(created), now}));
    std::vector<std::string> new_ids{created.id};
    if (sibling) {
      QV_TRY(c.execute(kInsertRule, {sibling->id, position + 2, json::write_text(*sibling), now}));
      new_ids.push_back(sibling->id);
    }
    auto widgets = QV_TRY(add_rule_ids_to_alert_widgets(c, stored.id, new_ids, now));

    out.parent = std::move(stored);
    out.created = std::move(created);
    out.sibling = std::move(sibling);
    out.updated_overlay_ids = std::move(widgets.overlay_ids);
    out.updated_design_ids = std::move(widgets.design_ids);
    out.rules = QV_TRY(list_alert_rules(c));
    return out;
  });
}

}  // namespace qv::store
