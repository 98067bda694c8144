#pragma once
// What cloud sync keeps between runs in the settings row "cloud_sync": whether it is on,
// the version and content hash of every document last seen, the last sync and its error,
// and the cloud address of each overlay. Plain values; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"
#include "qv/result.hpp"

namespace qv::cloud {

inline constexpr std::string_view kSyncSettingsKey = "cloud_sync";

struct Seen {
  std::int64_t version = 0;
  std::string hash;

  friend bool operator==(const Seen&, const Seen&) = default;
};
QV_JSON_RECORD(Seen, field("version", &Self::version), field("hash", &Self::hash))

struct SyncState {
  bool enabled = false;
  bool use_cloud_overlays = false;
  std::int64_t since = 0;                // Unix ms
  std::map<std::string, Seen> docs;      // by document id
  std::optional<std::int64_t> last_sync_at;  // Unix ms
  std::optional<json::Value> last_error;     // kept as the sync gave it
  std::vector<std::string> notes;
  std::unordered_map<std::string, std::string> cloud_urls;  // overlay key -> address

  friend bool operator==(const SyncState&, const SyncState&) = default;
};
QV_JSON_RECORD(SyncState, field("enabled", &Self::enabled, defaulted),
               field("use_cloud_overlays", &Self::use_cloud_overlays, defaulted),
               field("since", &Self::since, defaulted), field("docs", &Self::docs, defaulted),
               field("last_sync_at", &Self::last_sync_at, defaulted),
               field("last_error", &Self::last_error, defaulted), field("notes", &Self::notes, defaulted),
               field("cloud_urls", &Self::cloud_urls, defaulted))

[[nodiscard]] std::string write_sync_state(const SyncState& state);
[[nodiscard]] Result<SyncState, json::Error> read_sync_state(std::string_view text);

// The member `cloud_urls` of an object being written: entries in the map's own order.
void json_write_field_cloud_urls(json::Writer& w, const std::unordered_map<std::string, std::string>& urls);

}  // namespace qv::cloud
