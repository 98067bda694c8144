#include "qv/store/events/goals.hpp"

#include <limits>
#include <string>
#include <utility>

#include "qv/json/read.hpp"
#include "qv/store/rows/row_readers.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kSelectGoal = "SELECT goal FROM goals WHERE id = ?1";

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t saturating_negate(std::int64_t a) {
  return a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -a;
}

std::optional<StoreError> check_goal_input(const bot::Goal& goal) {
  if (trim_unicode_ws(goal.title).empty() || char_count(goal.title) > 80) {
    return StoreError::Conflict{std::string(kGoalTitleText)};
  }
  if (goal.target < 1) return StoreError::Conflict{std::string(kGoalTargetText)};
  if (goal.kind == bot::GoalKind::Tips && !goal.currency) return StoreError::Conflict{std::string(kGoalCurrencyText)};
  return std::nullopt;
}

}  // namespace

Result<std::vector<bot::Goal>, StoreError> goals(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::vector<bot::Goal>, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT goal FROM goals ORDER BY rowid"));
    return collect_rows<bot::Goal>(rows, [](const Row& r) { return read_json_column<bot::Goal>(r, 0); });
  });
}

Result<std::optional<bot::Goal>, StoreError> apply_goal_delta(Connection& tx, std::string_view goal_id,
                                                              std::int64_t delta) {
  auto row = QV_TRY(tx.query_row(kSelectGoal, {goal_id}));
  if (!row) return std::optional<bot::Goal>();
  auto text = QV_TRY(row->text(0));
  auto goal = json::read_text<bot::Goal>(text);
  if (!goal) return fail(StoreError(goal.error()));
  goal->current = saturating_add(goal->current, delta);
  QV_TRY(tx.execute("UPDATE goals SET goal = ?2 WHERE id = ?1", {goal_id, json::write_text(*goal)}));
  return std::optional<bot::Goal>(std::move(*goal));
}

Result<void, StoreError> save_goal(Db& db, const bot::Goal& goal) {
  if (auto problem = check_goal_input(goal)) return fail(std::move(*problem));
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    bot::Goal next = goal;
    if (auto row = QV_TRY(c.query_row(kSelectGoal, {goal.id}))) {
      // A stored goal that doesn't parse is overwritten as if new.
      if (auto stored = json::read_text<bot::Goal>(QV_TRY(row->text(0)))) {
        if (stored->kind != goal.kind || stored->currency != goal.currency) {
          if (stored->current != 0) return fail(StoreError::Conflict{std::string(kGoalProgressText)});
          next.current = 0;
        } else {
          next.current = stored->current;
        }
      }
    }
    QV_TRY(c.execute("INSERT INTO goals(id, goal) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET goal = excluded.goal",
                     {next.id, json::write_text(next)}));
    return {};
  });
}

Result<void, StoreError> delete_goal(Db& db, std::string_view id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    if (QV_TRY(c.execute("DELETE FROM goals WHERE id = ?1", {id})) == 0) return fail(StoreError::NotFound{"goal"});
    return {};
  });
}

Result<bot::Goal, StoreError> add_to_goal(Db& db, std::string_view id, std::int64_t delta) {
  return db.write_transaction([&](Connection& c) -> Result<bot::Goal, StoreError> {
    auto goal = QV_TRY(apply_goal_delta(c, id, delta));
    if (!goal) return fail(StoreError::NotFound{"goal"});
    return std::move(*goal);
  });
}

Result<std::optional<bot::Goal>, StoreError> count_contribution(Db& db, std::string_view goal_id, Platform platform,
                                                                std::string_view source_id, std::int64_t amount) {
  if (amount == 0) return std::optional<bot::Goal>();
  return db.write_transaction([&](Connection& c) -> Result<std::optional<bot::Goal>, StoreError> {
    auto counted = QV_TRY(c.execute(
        "INSERT OR IGNORE INTO goal_contributions(goal_id, platform, source_id, amount) VALUES (?1, ?2, ?3, ?4)",
        {goal_id, platform_name(platform), source_id, amount}));
    if (counted == 0) return std::optional<bot::Goal>();
    return apply_goal_delta(c, goal_id, amount);
  });
}

Result<std::vector<bot::Goal>, StoreError> reverse_contributions(Db& db, Platform platform,
                                                                 std::string_view source_id) {
  const std::string_view key = platform_name(platform);
  return db.write_transaction([&](Connection& c) -> Result<std::vector<bot::Goal>, StoreError> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT goal_id, amount FROM goal_contributions WHERE platform = ?1 AND source_id = ?2", {key, source_id}));
    auto pairs = QV_TRY(collect_rows<TextAmount>(rows, read_text_amount));
    QV_TRY(c.execute("DELETE FROM goal_contributions WHERE platform = ?1 AND source_id = ?2", {key, source_id}));
    std::vector<bot::Goal> out;
    for (const auto& p : pairs) {
      if (auto goal = QV_TRY(apply_goal_delta(c, p.text, saturating_negate(p.amount)))) out.push_back(std::move(*goal));
    }
    return out;
  });
}

}  // namespace qv::store
