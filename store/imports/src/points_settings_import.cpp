#include <string>
#include <utility>

#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/engage/loyalty.hpp"
#include "qv/json/read.hpp"
#include "qv/store/imports/tool_import_ops.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kItem = "Points settings";
constexpr std::string_view kDidntFit = "The settings didn't fit Quorvel's points settings.";
constexpr std::string_view kSame = "Quorvel's points settings are already the same.";

std::string minutes(std::uint32_t n) { return std::to_string(n) + (n == 1 ? " minute" : " minutes"); }

std::string clash_text(const bot::LoyaltyConfig& mine, const bot::LoyaltyConfig& theirs, std::string_view source) {
  return "You've already set up points in Quorvel (\"" + mine.name + "\", " + std::to_string(mine.per_interval) +
         " every " + minutes(mine.interval_min) + "); " + std::string(source) + " uses \"" + theirs.name + "\", " +
         std::to_string(theirs.per_interval) + " every " + minutes(theirs.interval_min) + ".";
}

}  // namespace

Result<void, StoreError> import_points_settings(Connection& conn, const ToolImport& import, bool replace, bool write,
                                                ImportSection& section) {
  if (!import.loyalty_settings) return {};
  ++section.found;

  auto row = QV_TRY(conn.query_row("SELECT value FROM settings WHERE key = 'loyalty'"));
  const bool has_settings = row.has_value();
  bot::LoyaltyConfig current;
  if (has_settings) {
    auto text = QV_TRY(row->text(0));
    auto decoded = bot::LoyaltyConfig::deserialize(text);
    if (!decoded) return fail(StoreError::Damaged{"the points settings", decoded.error().text()});
    current = std::move(*decoded);
  }

  json::Value merged = json::to_value(current);
  for (const auto& [key, value] : *import.loyalty_settings) merged.set(key, value);
  auto candidate = bot::LoyaltyConfig::deserialize(merged);
  if (!candidate) {
    section.skip(std::string(kItem), std::string(kDidntFit));
    return {};
  }
  if (auto problem = engage::check_loyalty_config(*candidate)) {
    section.skip(std::string(kItem), "Quorvel can't use them: " + *problem);
    return {};
  }
  if (has_settings && *candidate == current) {
    section.skip(std::string(kItem), std::string(kSame));
    return {};
  }
  if (!has_settings) {
    ++section.new_;
  } else {
    section.conflict(std::string(kItem), clash_text(current, *candidate, source_display_name(import.source)), replace);
    if (!replace) return {};
  }
  if (!write) return {};
  QV_TRY(conn.execute(
      "INSERT INTO settings(key, value, updated_at) VALUES ('loyalty', ?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
      "excluded.value, updated_at = excluded.updated_at",
      {candidate->to_text(), now_ms()}));
  return {};
}

}  // namespace qv::store
