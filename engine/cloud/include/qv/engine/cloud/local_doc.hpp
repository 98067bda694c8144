#pragma once
// LocalDoc: one document this PC offers to cloud sync, and the key the sync state files
// it under ("kind:id", nothing escaped). Plain values; any thread.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "qv/json/value.hpp"

namespace qv::engine {

inline constexpr std::string_view kSyncKindOverlay = "overlay";
inline constexpr std::string_view kSyncKindAlertRule = "alert_rule";
inline constexpr std::string_view kSyncKindDesign = "design";
inline constexpr std::string_view kSyncKindSettings = "settings";
// The id of the one settings document.
inline constexpr std::string_view kSyncSettingsDocId = "main";

struct LocalDoc {
  std::string kind;
  std::string id;
  json::Value content;

  friend bool operator==(const LocalDoc&, const LocalDoc&) = default;
};

// Document key -> document, in byte order of the keys.
using LocalDocs = std::map<std::string, LocalDoc>;

[[nodiscard]] std::string sync_doc_key(std::string_view kind, std::string_view id);
// Kind and id of a key, split at the first colon (ids may hold colons); none without one.
[[nodiscard]] std::optional<std::pair<std::string_view, std::string_view>> split_sync_doc_key(std::string_view key);

}  // namespace qv::engine
