#pragma once
// One store item as installed on this computer: which item and version, who
// made it, the package digest, what belongs to the install and which default
// looks it displaced. Compact text with every member (an undo snapshot's
// `prev_install`); the install row holds the same members as columns. Plain
// data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/community/store_changes.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community {

struct StoreInstallRecord {
  std::string item_id;
  std::string kind;    // as the catalogue gave it, such as "overlay"
  std::string format;  // such as "quordesign"
  std::string title;
  std::string version;
  std::string creator_id;
  std::string creator_name;
  std::string package_sha256;
  std::vector<std::string> design_ids;
  std::vector<std::string> rule_ids;
  std::optional<std::string> plugin_id;
  std::int64_t installed_at = 0;  // ms since the Unix epoch; kept across updates
  std::int64_t updated_at = 0;
  std::vector<DisplacedDefault> displaced;

  [[nodiscard]] static Result<StoreInstallRecord, json::Error> read(std::string_view text);
  [[nodiscard]] std::string serialize() const;

  friend bool operator==(const StoreInstallRecord&, const StoreInstallRecord&) = default;
};
QV_JSON_RECORD(StoreInstallRecord,
               field("item_id", &Self::item_id),
               field("kind", &Self::kind),
               field("format", &Self::format),
               field("title", &Self::title),
               field("version", &Self::version),
               field("creator_id", &Self::creator_id),
               field("creator_name", &Self::creator_name),
               field("package_sha256", &Self::package_sha256),
               field("design_ids", &Self::design_ids),
               field("rule_ids", &Self::rule_ids),
               field("plugin_id", &Self::plugin_id),
               field("installed_at", &Self::installed_at),
               field("updated_at", &Self::updated_at),
               field("displaced", &Self::displaced, defaulted))

}  // namespace qv::community
