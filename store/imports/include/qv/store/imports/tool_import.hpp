#pragma once
// The parsed export of another streaming tool (StreamElements, Streamlabs), as the
// importers hand it over to be stored. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/command.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/diagnostics/import_preview.hpp"
#include "qv/core/diagnostics/skip_summary.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/value.hpp"

namespace qv::store {

using ImportKind = diagnostics::BotImportKind;
using ImportSource = diagnostics::ImportSource;
// One listed row of a report: the row as the user knows it, and why.
using ImportItem = diagnostics::SkippedItem;
// A part of the export that is not imported at all.
using NotImported = diagnostics::SkipSummary;

// "streamelements" / "streamlabs": the `source` columns and the backup reason.
[[nodiscard]] std::string_view source_stored_name(ImportSource source);
// "StreamElements" / "Streamlabs": messages.
[[nodiscard]] std::string_view source_display_name(ImportSource source);

struct PointsRow {
  std::string name;                    // as exported
  std::optional<std::string> user_id;  // the viewer's platform user id, when the export has one
  std::int64_t points = 0;
  friend bool operator==(const PointsRow&, const PointsRow&) = default;
};

struct TipRow {
  std::string source_id;  // the tip's id at the source
  std::string name;       // the tipper
  std::string currency;   // as exported
  std::string provider;
  std::optional<std::string> message;
  std::int64_t occurred_at = 0;  // Unix ms
  std::int64_t amount_minor = 0;
  friend bool operator==(const TipRow&, const TipRow&) = default;
};

// A row the importer refused.
struct RejectedRow {
  ImportKind kind = ImportKind::Commands;
  std::string name;
  std::string reason;
  friend bool operator==(const RejectedRow&, const RejectedRow&) = default;
};

// The importer's remark about one kind.
struct KindNote {
  ImportKind kind = ImportKind::Commands;
  std::string text;
  friend bool operator==(const KindNote&, const KindNote&) = default;
};

struct ToolImport {
  std::vector<ImportKind> kinds;  // in report order; empty imports nothing
  std::vector<bot::Command> commands;
  std::vector<bot::Timer> timers;
  std::vector<PointsRow> points;
  std::vector<TipRow> tips;
  // Points settings keyed by the field names of LoyaltyConfig.
  std::optional<json::Object> loyalty_settings;
  std::vector<RejectedRow> rejected;
  std::vector<KindNote> kind_notes;
  std::vector<NotImported> not_imported;
  ImportSource source = ImportSource::StreamElements;
  // Whose viewers the points belong to; none when the export doesn't say.
  std::optional<Platform> platform;
};

}  // namespace qv::store
