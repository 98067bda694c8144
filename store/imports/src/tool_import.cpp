#include "qv/store/imports/tool_import.hpp"

#include <set>
#include <string>
#include <utility>

#include "qv/core/events/money_ops.hpp"
#include "qv/store/imports/tool_import_ops.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {

std::string_view source_stored_name(ImportSource source) {
  return source == ImportSource::StreamElements ? "streamelements" : "streamlabs";
}

std::string_view source_display_name(ImportSource source) {
  return source == ImportSource::StreamElements ? "StreamElements" : "Streamlabs";
}

namespace {

using Handler = Result<void, StoreError> (*)(Connection&, const ToolImport&, bool, bool, ImportSection&);

Handler handler_for(ImportKind kind) {
  switch (kind) {
    case ImportKind::Commands:
      return import_commands;
    case ImportKind::Timers:
      return import_timers;
    case ImportKind::Points:
      return import_points;
    case ImportKind::LoyaltySettings:
      return import_points_settings;
    case ImportKind::Tips:
      return import_tips;
  }
  return import_tips;
}

}  // namespace

Result<std::vector<ImportSection>, StoreError> import_tool_export(Connection& conn, const ToolImport& import,
                                                                  bool replace, bool write) {
  std::vector<ImportSection> sections;
  for (ImportKind kind : import.kinds) {
    ImportSection section(kind);
    for (const RejectedRow& row : import.rejected) {
      if (row.kind != kind) continue;
      ++section.found;
      section.skip(row.name, row.reason);
    }
    for (const KindNote& note : import.kind_notes) {
      if (note.kind == kind) section.note(note.text);
    }
    QV_TRY(handler_for(kind)(conn, import, replace, write, section));
    sections.push_back(std::move(section));
  }
  return sections;
}

Result<void, StoreError> import_tips(Connection& conn, const ToolImport& import, bool /*replace*/, bool write,
                                     ImportSection& section) {
  const std::string_view source = source_stored_name(import.source);
  std::set<std::string, std::less<>> seen;
  for (const TipRow& tip : import.tips) {
    ++section.found;
    std::string label = tip.name + " (" + format_money(money_new(tip.amount_minor, tip.currency)) + ")";
    if (!seen.insert(tip.source_id).second) {
      section.skip(std::move(label), "Listed twice; it was kept once.");
      continue;
    }
    auto known = QV_TRY(conn.query_row(
        "SELECT EXISTS (SELECT 1 FROM imported_tips WHERE source = ?1 AND source_id = ?2)", {source, tip.source_id}));
    if (known && QV_TRY(known->int64(0)) != 0) {
      section.skip(std::move(label), "Already imported.");
      continue;
    }
    ++section.new_;
    if (!write) continue;
    // A plain INSERT: both key clashes were ruled out above, and OR IGNORE would also drop a
    // row that breaks a CHECK rule (a negative amount) while the report counts it as new.
    QV_TRY(conn.execute(
        "INSERT INTO imported_tips (source, source_id, occurred_at, name, amount_minor, currency, message, "
        "provider, imported_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
        {source, tip.source_id, tip.occurred_at, tip.name, tip.amount_minor, tip.currency, tip.message, tip.provider,
         now_ms()}));
  }
  return {};
}

Result<diagnostics::ImportPreview, StoreError> preview_tool_import(Db& db, const ToolImport& import) {
  auto sections = QV_TRY(db.read_connection(
      [&](Connection& conn) { return import_tool_export(conn, import, /*replace=*/false, /*write=*/false); }));
  diagnostics::ImportPreview preview;
  preview.source = import.source;
  preview.sections.assign(sections.begin(), sections.end());
  preview.not_imported = import.not_imported;
  return preview;
}

Result<ImportResult, StoreError> apply_tool_import(Db& db, const ToolImport& import, bool replace) {
  auto backup = QV_TRY(db.backup("before-" + std::string(source_stored_name(import.source)) + "-import"));
  auto sections = QV_TRY(db.write_transaction(
      [&](Connection& conn) { return import_tool_export(conn, import, replace, /*write=*/true); }));
  return ImportResult{.backup = backup.stem().string(),
                      .sections = std::move(sections),
                      .not_imported = import.not_imported,
                      .source = import.source,
                      .replace = replace};
}

}  // namespace qv::store
