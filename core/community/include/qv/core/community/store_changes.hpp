#pragma once
// What a store action changed in the user's alert rules and plugins, kept so
// that a removal or an undo can give it back. Compact text inside the install
// rows and undo snapshots, every member written. Plain data; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/variation.hpp"
#include "qv/core/designs/displaced_default.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community {

using designs::DisplacedDefault;

struct RuleChange {
  std::string rule_id;
  std::vector<alerts::Variation> removed;   // as they were
  std::vector<std::string> added;           // variation ids
  bool created = false;                     // the action created the rule
  std::vector<alerts::Variation> restored;  // default looks a removal gave back

  friend bool operator==(const RuleChange&, const RuleChange&) = default;
};
QV_JSON_RECORD(RuleChange,
               field("rule_id", &Self::rule_id),
               field("removed", &Self::removed, defaulted),
               field("added", &Self::added, defaulted),
               field("created", &Self::created, defaulted),
               field("restored", &Self::restored, defaulted))

// A plugin as it was before a store action replaced or removed it.
struct PluginSnapshot {
  std::string id;
  std::string zip_b64;  // the package, standard Base64 with padding; not decoded here
  bool on = false;

  friend bool operator==(const PluginSnapshot&, const PluginSnapshot&) = default;
};
QV_JSON_RECORD(PluginSnapshot, field("id", &Self::id), field("zip_b64", &Self::zip_b64), field("on", &Self::on))

// The install row's `displaced_defaults` column (default "[]").
[[nodiscard]] Result<std::vector<DisplacedDefault>, json::Error> read_displaced_defaults(std::string_view text);
[[nodiscard]] Result<std::vector<RuleChange>, json::Error> read_rule_changes(std::string_view text);
[[nodiscard]] std::string write_rule_changes(const std::vector<RuleChange>& list);

}  // namespace qv::community
