#pragma once
// CloudSync: the record keeping two-way cloud sync stands on. The sync state in the
// settings row "cloud_sync" and the engine's cached switches (CloudFlags); this PC's
// document set; and applying one change from the web, keeping this PC's version under a
// new name first when both sides changed it. The sync pass and the cloud routes call it;
// serialising their load-change-save sequences is theirs to do.
// Runtime tasks (await the coroutines); store work runs on the blocking pool. The flags'
// lock is held only while they are copied.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/core/cloud/sync_state.hpp"
#include "qv/engine/cloud/cloud_flags.hpp"
#include "qv/engine/cloud/cloud_neighbours.hpp"
#include "qv/engine/cloud/local_doc.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/engine_hooks.hpp"
#include "qv/engine/locked.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

// Conflict notes kept in the sync state, newest first.
inline constexpr std::size_t kMaxSyncNotes = 10;

// "{name} (this PC)" from the trimmed name, cut to 60 characters.
[[nodiscard]] std::string sync_copy_name(std::string_view name);

class CloudSync {
 public:
  // `clock` outlives the service.
  CloudSync(const Engine& engine, const Clock& clock, std::shared_ptr<CloudNeighbours> neighbours);

  // The stored state; the defaults when there is none or it doesn't read. Never fails.
  [[nodiscard]] boost::asio::awaitable<cloud::SyncState> cloud_sync_state() const;
  // Writes the state (a failure is logged, not returned), then takes its switches and
  // cloud addresses into the flags either way.
  [[nodiscard]] boost::asio::awaitable<void> save_cloud_sync_state(cloud::SyncState state);
  // Every overlay, alert rule and user design, and the one settings document.
  [[nodiscard]] boost::asio::awaitable<Result<LocalDocs, EngineError>> local_sync_docs() const;

  // Writes the web's version of one document (none: the web deleted it) and refreshes
  // what the engine keeps of it. Failures are logged.
  [[nodiscard]] boost::asio::awaitable<void> apply_synced_doc(std::string kind, std::string id,
                                                              std::optional<json::Value> body);
  // Keeps this PC's version of a conflicted overlay or design as a copy, or names the
  // overwritten alert rule; tells the user and notes it at the front of `state.notes`.
  // `state` must outlive the call (await it at once).
  [[nodiscard]] boost::asio::awaitable<void> handle_sync_conflict(std::string kind,
                                                                  std::optional<json::Value> content,
                                                                  cloud::SyncState& state);

  // A copy of the engine's cloud switches and addresses.
  [[nodiscard]] CloudFlags flags() const { return flags_.get(); }
  // Takes the state's switches and cloud addresses into the flags (the save does this;
  // the sync task once at its start).
  void refresh_flags(const cloud::SyncState& state);
  void set_sync_running(bool running);

 private:
  [[nodiscard]] boost::asio::awaitable<std::optional<std::string>> keep_overlay_copy(Engine engine,
                                                                                   json::Value content);
  [[nodiscard]] boost::asio::awaitable<std::optional<std::string>> keep_design_copy(Engine engine,
                                                                                  json::Value content);
  [[nodiscard]] boost::asio::awaitable<void> apply_alert_rule(Engine engine, std::string id,
                                                              std::optional<json::Value> body);
  [[nodiscard]] boost::asio::awaitable<void> apply_design(Engine engine, std::string id,
                                                          std::optional<json::Value> body);
  [[nodiscard]] boost::asio::awaitable<void> apply_settings(Engine engine, json::Value body);
  [[nodiscard]] boost::asio::awaitable<void> reload_alert_rules(Engine engine);

  WeakEngine engine_;
  const Clock& clock_;
  std::shared_ptr<CloudNeighbours> neighbours_;
  Locked<CloudFlags> flags_;
};

// For the engine's cloud_sync task slot: loads the stored state once to fill the flags.
[[nodiscard]] EngineTasks::Task cloud_sync_start_task(std::shared_ptr<CloudSync> sync);

}  // namespace qv::engine
