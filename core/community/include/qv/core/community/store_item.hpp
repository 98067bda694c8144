#pragma once
// A catalogue item as the store screen shows it: the catalogue entry less its
// plugin id, plus what this computer adds (too old for it, installed version,
// update waiting). Exists only in answers: written into a value tree, never
// read back. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/community/store_item_raw.hpp"
#include "qv/json/value.hpp"

namespace qv::community {

struct StoreItem {
  std::string id;
  StoreItemKind kind{};
  std::string title;
  std::string summary;
  std::string version;
  std::string creator_id;
  std::vector<std::string> tags;
  std::string license;
  bool sandboxed = false;
  std::optional<std::string> plugin_kind;
  std::vector<std::string> plugin_actions;
  std::vector<designs::EventKey> alert_events;
  bool featured = false;
  std::optional<std::string> min_app_version;
  bool needs_newer_app = false;  // installs and updates are refused until the program is updated
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  StorePackage package;
  std::vector<StoreAsset> assets;
  StoreStats stats;
  StorePreviewSpec preview;
  std::optional<std::string> installed_version;  // none when not installed here
  bool update_available = false;

  // The entry's members with what this computer adds.
  [[nodiscard]] static StoreItem from_raw(StoreItemRaw raw,
                                          bool needs_newer_app,
                                          std::optional<std::string> installed_version,
                                          bool update_available);

  // All 23 members; keys in byte order at every level.
  [[nodiscard]] json::Value to_value() const;

  friend bool operator==(const StoreItem&, const StoreItem&) = default;
};

}  // namespace qv::community
