#pragma once
// One store item installed on this computer as the answers carry it: what the
// install added, whether its action can still be undone and what the catalogue
// now offers. Written into a value tree with every member (the answers'
// `installed`, null when the item is not installed); never read back. Plain
// data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/community/store_enums.hpp"
#include "qv/json/read.hpp"

namespace qv::community {

struct StoreInstalledItem {
  std::string item_id;
  StoreItemKind kind{};
  StorePackageFormat format{};
  std::string title;  // as at install
  std::string version;
  std::string creator_id;
  std::string creator_name;       // as at install
  std::int64_t installed_at = 0;  // ms since the Unix epoch
  std::int64_t updated_at = 0;
  std::string package_sha256;
  std::vector<std::string> design_ids;
  std::vector<std::string> rule_ids;
  std::optional<std::string> plugin_id;
  bool can_undo = false;                      // this item's action is the latest store action
  std::optional<std::string> undo_token;      // set only when can_undo
  std::optional<std::string> latest_version;  // none when the catalogue no longer lists it
  bool update_available = false;

  friend bool operator==(const StoreInstalledItem&, const StoreInstalledItem&) = default;
};
QV_JSON_RECORD(StoreInstalledItem,
               field("item_id", &Self::item_id),
               field("kind", &Self::kind),
               field("format", &Self::format),
               field("title", &Self::title),
               field("version", &Self::version),
               field("creator_id", &Self::creator_id),
               field("creator_name", &Self::creator_name),
               field("installed_at", &Self::installed_at),
               field("updated_at", &Self::updated_at),
               field("package_sha256", &Self::package_sha256),
               field("design_ids", &Self::design_ids),
               field("rule_ids", &Self::rule_ids),
               field("plugin_id", &Self::plugin_id),
               field("can_undo", &Self::can_undo),
               field("undo_token", &Self::undo_token),
               field("latest_version", &Self::latest_version),
               field("update_available", &Self::update_available))

}  // namespace qv::community
