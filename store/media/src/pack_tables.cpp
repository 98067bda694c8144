#include "qv/store/media/pack_tables.hpp"

#include <array>
#include <limits>
#include <optional>
#include <set>

#include "execute_bound.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/core/overlays/design_check.hpp"
#include "qv/json/enum.hpp"
#include "qv/json/read.hpp"

namespace qv::store {
namespace {

constexpr auto kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
constexpr std::uint64_t kMaxPoints = 1'000'000'000'000;

// Table names go into statement text, so only the tables a pack carries are ever named.
constexpr std::array<std::string_view, 16> kImportableTables{
    "settings",          "overlays",         "alert_rules",    "media",        "designs", "goals",
    "commands",          "timers",           "autoreplies",    "counters",     "quotes",  "viewers",
    "viewer_identities", "loyalty_balances", "pending_points", "imported_tips"};

bool is_pack_table(std::string_view name) {
  for (auto t : kImportableTables) {
    if (t == name) return true;
  }
  return false;
}

// A JSON integer (no fraction or exponent) within [lo, hi].
bool integer_within(const json::Object& row, std::string_view column, std::uint64_t lo, std::uint64_t hi) {
  auto it = row.find(column);
  if (it == row.end()) return false;
  const auto* u = it->second.as_u64();
  return u != nullptr && *u >= lo && *u <= hi;
}

std::int64_t viewer_id_of(const json::Object& row) {
  auto it = row.find("viewer_id");
  if (it == row.end()) return -1;
  if (const auto* i = it->second.as_i64()) return *i;
  if (const auto* u = it->second.as_u64(); u != nullptr && *u <= kInt64Max) return static_cast<std::int64_t>(*u);
  return -1;
}

// A design row comes back re-derived from its document, or none when it is refused.
std::optional<json::Object> design_row(const json::Object& row) {
  auto id = row.find("id");
  auto data = row.find("data");
  if (id == row.end() || data == row.end() || !id->second.as_string() || !data->second.as_string()) return std::nullopt;
  auto design = designs::Design::from_json_text(*data->second.as_string());
  if (!design || design->id != *id->second.as_string()) return std::nullopt;
  if (overlays::check_design_meta(*design).kind != overlays::DesignCheck::Kind::Accepted) return std::nullopt;
  json::Object out = row;
  out["data"] = json::Value(design->serialize());
  out["kind"] = json::Value(std::string(json::enum_of<designs::DesignKind>.name_of(design->kind())));
  out["name"] = json::Value(design->name);
  return out;
}

// Where a bound value's text lives until the statement has run.
SqlParam bind_value(const json::Value& v, std::vector<std::string>& texts) {
  switch (v.kind()) {
    case json::Kind::Null:
      return nullptr;
    case json::Kind::Bool:
      return *v.as_bool() ? 1 : 0;
    case json::Kind::I64:
      return *v.as_i64();
    case json::Kind::U64: {
      auto u = *v.as_u64();
      if (u <= kInt64Max) return static_cast<std::int64_t>(u);
      return static_cast<double>(u);
    }
    case json::Kind::F64:
      return *v.as_f64();
    case json::Kind::String:
      return std::string_view(*v.as_string());
    case json::Kind::Array:
    case json::Kind::Object:
      break;
  }
  return std::string_view(texts.emplace_back(json::write_text(v)));
}

Result<void, StoreError> insert_row(Connection& c, const std::string& table, const std::set<std::string>& columns,
                                    const json::Object& row) {
  std::string names;
  std::string slots;
  std::vector<std::string> texts;
  texts.reserve(row.size());
  std::vector<SqlParam> params;
  for (const auto& [name, value] : row) {
    if (!columns.contains(name)) continue;
    if (!params.empty()) {
      names += ", ";
      slots += ", ";
    }
    // Only names the table itself reported get here, so quoting cannot be escaped.
    names += "\"" + name + "\"";
    slots += "?" + std::to_string(params.size() + 1);
    params.push_back(bind_value(value, texts));
  }
  if (params.empty()) return {};
  QV_TRY(execute_bound(c, "INSERT OR REPLACE INTO " + table + " (" + names + ") VALUES (" + slots + ")", params));
  return {};
}

Result<bool, StoreError> row_allowed(Connection& c, const std::string& table, const json::Object& row,
                                     const std::map<std::string, MediaFacts>& media_files) {
  if (table == "media") {
    auto id = row.find("id");
    return id != row.end() && id->second.as_string() && media_files.contains(*id->second.as_string());
  }
  if (table == "imported_tips") return integer_within(row, "amount_minor", 0, kInt64Max);
  if (table == "pending_points") return integer_within(row, "points", 1, kMaxPoints);
  if (table == "loyalty_balances") {
    if (!integer_within(row, "points", 0, kMaxPoints)) return false;
    auto exists = QV_TRY(c.query_row("SELECT EXISTS (SELECT 1 FROM viewers WHERE id = ?1)", {viewer_id_of(row)}));
    return exists && QV_TRY(exists->int64(0)) != 0;
  }
  return true;
}

Result<void, StoreError> import_table(Connection& c, const PackTable& table,
                                      const std::map<std::string, MediaFacts>& media_files) {
  // A table this program does not know has no columns, so none of its rows is written.
  if (!is_pack_table(table.name)) return {};
  std::set<std::string> columns;
  auto info = QV_TRY(c.query_rows("PRAGMA table_info(" + table.name + ")"));
  for (const auto& r : info) columns.insert(QV_TRY(r.text(1)));
  for (const auto& row : table.rows) {
    if (table.name == "designs") {
      if (auto derived = design_row(row)) QV_TRY(insert_row(c, table.name, columns, *derived));
      continue;
    }
    if (!QV_TRY(row_allowed(c, table.name, row, media_files))) continue;
    QV_TRY(insert_row(c, table.name, columns, row));
  }
  return {};
}

}  // namespace

Result<void, StoreError> import_pack_tables(Db& db, const std::vector<PackTable>& tables,
                                            const std::map<std::string, MediaFacts>& media_files,
                                            json::Object& counts) {
  json::Object written;
  QV_TRY(db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    for (const auto& table : tables) {
      QV_TRY(import_table(c, table, media_files));
      written[table.name] = json::Value(static_cast<std::uint64_t>(table.rows.size()));
    }
    for (const auto& [id, facts] : media_files) {
      QV_TRY(c.execute(
          "UPDATE media SET kind = ?1, mime = ?2, bytes = ?3, sha256 = ?4 WHERE id = ?5",
          {media_file_kind_name(facts.kind), facts.mime, static_cast<std::int64_t>(facts.bytes), facts.sha256, id}));
    }
    return {};
  }));
  for (auto& [name, count] : written) counts[name] = std::move(count);
  return {};
}

}  // namespace qv::store
