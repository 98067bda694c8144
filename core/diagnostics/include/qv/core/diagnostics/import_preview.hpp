#pragma once
// What an import of another service's bot data would do, per kind of data, and what it
// leaves out. Written only, as a value tree. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/skip_summary.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

enum class ImportSource : std::uint8_t { StreamElements, Streamlabs };
QV_JSON_ENUM(ImportSource, "streamelements", "streamlabs")

enum class BotImportKind : std::uint8_t { Commands, Timers, Points, LoyaltySettings, Tips };
QV_JSON_ENUM(BotImportKind, "commands", "timers", "points", "loyalty_settings", "tips")

struct ImportAccount {
  std::string name;
  Platform platform = Platform::Twitch;
  bool operator==(const ImportAccount&) const = default;
};
QV_JSON_RECORD(ImportAccount, field("name", &Self::name), field("platform", &Self::platform))

struct SkippedItem {
  std::string name;
  std::string reason;
  bool operator==(const SkippedItem&) const = default;
};
QV_JSON_RECORD(SkippedItem, field("name", &Self::name), field("reason", &Self::reason))

struct ImportSection {
  BotImportKind kind = BotImportKind::Commands;
  std::uint64_t found = 0;
  std::uint64_t new_ = 0;
  std::uint64_t conflicts = 0;
  std::uint64_t waiting = 0;
  std::uint64_t needs_match = 0;
  std::uint64_t skipped = 0;
  std::vector<SkippedItem> conflict_items;
  std::vector<SkippedItem> needs_match_items;
  std::vector<SkippedItem> skipped_items;
  std::vector<std::string> notes;
  bool operator==(const ImportSection&) const = default;
};
QV_JSON_RECORD(ImportSection,
               field("kind", &Self::kind),
               field("found", &Self::found),
               field("new", &Self::new_),
               field("conflicts", &Self::conflicts),
               field("waiting", &Self::waiting),
               field("needs_match", &Self::needs_match),
               field("skipped", &Self::skipped),
               field("conflict_items", &Self::conflict_items),
               field("needs_match_items", &Self::needs_match_items),
               field("skipped_items", &Self::skipped_items),
               field("notes", &Self::notes))

struct ImportPreview {
  std::string preview_id;  // what the apply route takes
  ImportSource source = ImportSource::Streamlabs;
  std::optional<ImportAccount> account;  // when known
  std::int64_t expires_at = 0;
  std::vector<ImportSection> sections;  // in the importer's order
  std::vector<SkipSummary> not_imported;
  bool operator==(const ImportPreview&) const = default;
};
QV_JSON_RECORD(ImportPreview,
               field("preview_id", &Self::preview_id),
               field("source", &Self::source),
               field("account", &Self::account),
               field("expires_at", &Self::expires_at),
               field("sections", &Self::sections),
               field("not_imported", &Self::not_imported))

[[nodiscard]] json::Value serialize_import_preview(const ImportPreview& p);
// Puts a list under `name` (`conflict_items`, `needs_match_items` or `skipped_items`).
void serialize_skipped_item(json::Object& o, std::string_view name, const std::vector<SkippedItem>& items);
// Puts `kind`.
void json_map_put_kind(json::Object& o, BotImportKind kind);

}  // namespace qv::diagnostics
