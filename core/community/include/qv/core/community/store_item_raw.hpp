#pragma once
// One entry of the store's signed catalogue as the catalogue loader reads it,
// with the package to fetch, the assets it lists, its install statistics and
// its preview. Read from the parsed catalogue one entry at a time; unknown
// members are skipped. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/community/store_enums.hpp"
#include "qv/core/community/store_preview.hpp"
#include "qv/core/designs/event_key.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::community {

struct StorePackage {
  StorePackageFormat format{};
  std::string url;
  std::string sha256;  // as the catalogue gives it; checked when fetched
  std::uint64_t size = 0;

  friend bool operator==(const StorePackage&, const StorePackage&) = default;
};
QV_JSON_RECORD(StorePackage,
               field("format", &Self::format),
               field("url", &Self::url),
               field("sha256", &Self::sha256),
               field("size", &Self::size))

struct StoreAsset {
  std::string name;  // file name
  std::string role;  // what the asset is for in the item
  std::string url;
  std::string sha256;
  std::uint64_t size = 0;
  std::string mime;

  friend bool operator==(const StoreAsset&, const StoreAsset&) = default;
};
QV_JSON_RECORD(StoreAsset,
               field("name", &Self::name),
               field("role", &Self::role),
               field("url", &Self::url),
               field("sha256", &Self::sha256),
               field("size", &Self::size),
               field("mime", &Self::mime))

struct StoreStats {
  std::uint64_t installs = 0;
  double rating_avg = 0;  // not range-checked
  std::uint64_t rating_count = 0;

  friend bool operator==(const StoreStats&, const StoreStats&) = default;
};
QV_JSON_RECORD(StoreStats,
               field("installs", &Self::installs),
               field("rating_avg", &Self::rating_avg),
               field("rating_count", &Self::rating_count))

// The answers' form: `rating_avg` is null when it is not a finite number.
[[nodiscard]] json::Value stats_to_value(const StoreStats& stats);

struct StoreItemRaw {
  std::string id;
  StoreItemKind kind{};
  std::string title;
  std::string summary;  // one line
  std::string version;
  std::string creator_id;
  std::vector<std::string> tags;
  std::string license;
  bool sandboxed = false;
  std::optional<std::string> plugin_kind;
  std::optional<std::string> plugin_id;
  std::vector<std::string> plugin_actions;
  std::vector<designs::EventKey> alert_events;
  bool featured = false;
  std::optional<std::string> min_app_version;  // none: any version
  std::int64_t created_at = 0;                 // passed through as the catalogue gives it
  std::int64_t updated_at = 0;
  StorePackage package;
  std::vector<StoreAsset> assets;
  StoreStats stats;
  StorePreviewSpec preview;

  friend bool operator==(const StoreItemRaw&, const StoreItemRaw&) = default;
};
QV_JSON_RECORD(StoreItemRaw,
               field("id", &Self::id),
               field("kind", &Self::kind),
               field("title", &Self::title),
               field("summary", &Self::summary),
               field("version", &Self::version),
               field("creator_id", &Self::creator_id),
               field("tags", &Self::tags, defaulted),
               field("license", &Self::license),
               field("sandboxed", &Self::sandboxed, defaulted),
               field("plugin_kind", &Self::plugin_kind, defaulted),
               field("plugin_id", &Self::plugin_id, defaulted),
               field("plugin_actions", &Self::plugin_actions, defaulted),
               field("alert_events", &Self::alert_events, defaulted),
               field("featured", &Self::featured, defaulted),
               field("min_app_version", &Self::min_app_version, defaulted),
               field("created_at", &Self::created_at, defaulted),
               field("updated_at", &Self::updated_at, defaulted),
               field("package", &Self::package),
               field("assets", &Self::assets, defaulted),
               field("stats", &Self::stats),
               field("preview", &Self::preview))

// One entry of the catalogue's `items` list; the first error ends the reading.
[[nodiscard]] Result<StoreItemRaw, json::Error> read_store_item_raw(const json::Value& value);

}  // namespace qv::community
