#pragma once
// Small service state kept in settings rows: the remote tunnel wish, the hosted cloud
// bot's sync state, the Discord perks' queues, first-run setup, the newest accepted Store
// catalogue and the last written recap; plus the manual database backup. Each write is
// one upsert (or removal) of one key. Blocking: run on the blocking pool.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/cloud/discord_perks.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/record.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kRemoteTunnelKey = "remote_tunnel";
inline constexpr std::string_view kCloudBotKey = "cloud_bot";
inline constexpr std::string_view kDiscordPerksKey = "discord_vexa";
inline constexpr std::string_view kSetupDoneKey = "setup_done";
inline constexpr std::string_view kCatalogFloorKey = "store_catalog_floor";
inline constexpr std::string_view kSmartRecapKey = "smart_recap";

struct RemoteTunnelSetting {
  bool wanted = false;
  friend bool operator==(const RemoteTunnelSetting&, const RemoteTunnelSetting&) = default;
};
QV_JSON_RECORD(RemoteTunnelSetting, field("wanted", &Self::wanted))

struct CloudBotState {
  bool enabled = false;
  std::int64_t version = 0;                 // of the configuration last pushed
  std::optional<std::string> pushed_hash;   // none before the first push
  std::optional<std::int64_t> synced_at;    // Unix ms; none before the first sync
  std::int64_t counters_seen = 0;
  json::Value error;                        // null when there is none
  friend bool operator==(const CloudBotState&, const CloudBotState&) = default;
};
QV_JSON_RECORD(CloudBotState,
               field("enabled", &Self::enabled),
               field("version", &Self::version),
               field("pushed_hash", &Self::pushed_hash),
               field("synced_at", &Self::synced_at),
               field("counters_seen", &Self::counters_seen),
               field("error", &Self::error))
// The name the engine's start-up reader uses for the same record.
using CloudBotStatus = CloudBotState;

// The newest Store catalogue accepted so far; an older one is refused.
struct CatalogFloor {
  std::int64_t signed_at = 0;
  std::int64_t generated_at = 0;
  friend bool operator==(const CatalogFloor&, const CatalogFloor&) = default;
};
QV_JSON_RECORD(CatalogFloor, field("signed_at", &Self::signed_at), field("generated_at", &Self::generated_at))

[[nodiscard]] Result<void, StoreError> save_remote_tunnel(store::Db& db, RemoteTunnelSetting setting);
[[nodiscard]] Result<void, StoreError> save_cloud_bot_state(store::Db& db, CloudBotState state);
[[nodiscard]] Result<void, StoreError> save_discord_perks(store::Db& db, cloud::perks::Saved perks);
// Stores the JSON text true, again on every call.
[[nodiscard]] Result<void, StoreError> mark_setup_done(store::Db& db);
[[nodiscard]] Result<void, StoreError> save_catalog_floor(store::Db& db, CatalogFloor floor);
[[nodiscard]] Result<void, StoreError> save_smart_recap(store::Db& db, json::Value recap);
// Removing a theme record that isn't there succeeds.
[[nodiscard]] Result<void, StoreError> remove_obs_theme(store::Db& db);

// None when the row does not exist; a stored null recap is a null value, not none.
[[nodiscard]] Result<std::optional<CatalogFloor>, StoreError> load_catalog_floor(store::Db& db);
[[nodiscard]] Result<std::optional<json::Value>, StoreError> load_smart_recap(store::Db& db);

// A backup of the database with the reason "manual"; the new backup file's path.
[[nodiscard]] Result<std::filesystem::path, StoreError> run_manual_backup(store::Db& db);

}  // namespace qv::engine
