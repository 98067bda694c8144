#pragma once
// What one store action (install, update or removal) changed, kept in the undo
// rows' `snapshot_json` so the action can be undone, and the summary by which
// the answers offer the undo. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/community/store_changes.hpp"
#include "qv/core/community/store_install_record.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community {

struct StoreUndoSnapshot {
  std::optional<StoreInstallRecord> prev_install;  // none when the item was not installed before
  std::vector<std::string> created_design_ids;
  std::vector<std::string> updated_design_ids;
  std::vector<designs::Design> prev_designs;  // whole, as before the action changed or removed them
  std::optional<std::string> cleared_active_alert;
  std::vector<RuleChange> rule_changes;
  std::optional<std::string> created_plugin_id;
  std::optional<PluginSnapshot> prev_plugin;

  [[nodiscard]] static Result<StoreUndoSnapshot, json::Error> read(std::string_view text);
  [[nodiscard]] std::string serialize() const;

  friend bool operator==(const StoreUndoSnapshot&, const StoreUndoSnapshot&) = default;
};
QV_JSON_RECORD(StoreUndoSnapshot,
               field("prev_install", &Self::prev_install),
               field("created_design_ids", &Self::created_design_ids),
               field("updated_design_ids", &Self::updated_design_ids, defaulted),
               field("prev_designs", &Self::prev_designs),
               field("cleared_active_alert", &Self::cleared_active_alert),
               field("rule_changes", &Self::rule_changes, defaulted),
               field("created_plugin_id", &Self::created_plugin_id),
               field("prev_plugin", &Self::prev_plugin))

// The handle by which the user undoes a store action (answers' `undo` and
// `last_undo`).
struct StoreUndoSummary {
  std::string token;   // the undo row's key
  std::string action;  // "install", "update" or "uninstall"
  std::string item_id;
  std::string item_title;       // as at the action
  std::int64_t created_at = 0;  // ms since the Unix epoch

  friend bool operator==(const StoreUndoSummary&, const StoreUndoSummary&) = default;
};
QV_JSON_RECORD(StoreUndoSummary,
               field("token", &Self::token),
               field("action", &Self::action),
               field("item_id", &Self::item_id),
               field("item_title", &Self::item_title),
               field("created_at", &Self::created_at))

}  // namespace qv::community
