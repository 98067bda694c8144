#pragma once
// EngineState: everything the back end knows while it runs, in one record built once by
// Engine::create and reached only through an Engine handle. The record never moves;
// change happens inside its fields, each behind its own lock, atomic or channel.
// Blocking locks (Locked, RwLocked) are held only for in-memory work and never two at a
// time; the async locks (config_lock, alert_queue) are the only ones held across waits.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/cloud/discord_perks.hpp"
#include "qv/core/cloud/stream_history.hpp"
#include "qv/core/events/chat_highlight.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/events/recent_events.hpp"
#include "qv/core/golive/golive_config.hpp"
#include "qv/core/settings/smart_settings.hpp"
#include "qv/engine/async_locked.hpp"
#include "qv/engine/engine_services.hpp"
#include "qv/engine/features/channel_totals_state.hpp"
#include "qv/engine/features/giveaway_task.hpp"
#include "qv/engine/features/stream_labels.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/engine/hidden_messages.hpp"
#include "qv/engine/host/studio_slot.hpp"
#include "qv/engine/keychain/secret_store.hpp"
#include "qv/engine/locked.hpp"
#include "qv/engine/pipeline_state.hpp"
#include "qv/engine/platform_credentials.hpp"
#include "qv/engine/settings/config_lock.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/engine/state/clip_jobs.hpp"
#include "qv/engine/state/protection_rules.hpp"
#include "qv/engine/state/safe_mode.hpp"
#include "qv/engine/state/show_state.hpp"
#include "qv/engine/studio_features.hpp"
#include "qv/engine/task_set.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/spawn.hpp"
#include "qv/rt/watch.hpp"
#include "qv/store/db.hpp"

namespace qv {
class Connector;
}

namespace qv::engine {

struct EngineRuntime;  // the executor tasks are spawned on; defined in the engine's sources

struct EngineState {
  // Platform events queued for the pipeline intake.
  static constexpr std::size_t kEventQueueCapacity = 4096;
  // The duplicate-event window of the event intake.
  static constexpr std::int64_t kRecentEventsWindowMs = 900'000;
  static constexpr std::size_t kRecentEventsCapacity = 50'000;
  static constexpr std::string_view kDefaultLocalApiBase = "http://127.0.0.1:47820";
  static constexpr std::string_view kSeApiBase = "https://api.streamelements.com/kappa/v2";
  static constexpr std::string_view kFontsApiBase = "https://www.googleapis.com";

  using EventQueue = std::pair<rt::MpscSender<Event>, rt::MpscReceiver<Event>>;

  EngineState(PlatformCredentials credentials, std::filesystem::path data_dir, std::shared_ptr<SecretStore> secrets,
              std::shared_ptr<store::Db> db, std::unique_ptr<EngineRuntime> runtime,
              EventQueue event_queue = rt::mpsc<Event>(kEventQueueCapacity));
  ~EngineState();
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  // --- handed in ---------------------------------------------------------------------
  const std::filesystem::path data_dir;
  const PlatformCredentials credentials;
  const std::shared_ptr<SecretStore> secrets;
  const std::shared_ptr<store::Db> db;
  const std::unique_ptr<EngineRuntime> runtime;

  // --- channels and frames -------------------------------------------------------------
  rt::MpscSender<Event> event_tx;
  // The queue's receiving end until the pipeline intake takes it.
  Locked<std::optional<rt::MpscReceiver<Event>>> event_rx;
  // next_seq, frame_text_tx, frame_tx and the replay ring.
  FrameHub frames;

  // --- shared slots --------------------------------------------------------------------
  // Raised by one after every change of the connection or output status clients show.
  rt::WatchSender<std::uint64_t> status_changes;
  StudioSlot studio_slot;
  RwLocked<std::map<Platform, std::shared_ptr<Connector>>> connectors;
  HiddenMessages hidden_messages;
  Locked<std::optional<ChatHighlight>> chat_highlight;
  RwLocked<PipelineState> config;
  // Twitch, YouTube, Kick: how often each one's connector was set or removed.
  std::array<std::atomic<std::uint64_t>, 3> connector_generation{};
  ConfigLock config_lock;
  AsyncLocked<alerts::AlertQueue> alert_queue;
  Locked<RecentEvents> recent_events{RecentEvents(kRecentEventsWindowMs, kRecentEventsCapacity)};
  Locked<std::optional<rt::AbortHandle>> viewers_task;
  // Followers and paid subscribers per platform, filled at start from the stored totals.
  ChannelTotalsState channel_totals;
  // Every task the engine started, counted while it runs.
  TaskSet tasks;

  // --- feature states --------------------------------------------------------------------
  StudioFeatures studio;
  // The Go live settings in force; the defaults until the go-live start-up stores the
  // saved ones (with the vertical destination).
  RwLocked<golive::GoLiveConfig> golive_config{golive::default_golive_config()};
  Locked<settings::SmartSettings> smart_state;
  Locked<cloud::history::Saved> history_queue;
  Locked<cloud::perks::Saved> discord_perks;
  Locked<CloudBotStatus> cloud_bot_state;
  SafeModeCell safe_mode;
  // Not hydrated until the start-up (or the first event) reads the store.
  StreamLabelsState stream_labels;
  // The current giveaway; held across waits like the other async locks.
  GiveawaySlot giveaway;
  ShowCell show;
  ClipJobs clip_jobs;
  Locked<Protection> protection;
  // The database's folder, set by the go-live set-up at start.
  Locked<std::optional<std::filesystem::path>> data_folder;
  RwLocked<std::vector<std::filesystem::path>> obs_config_paths;

  // --- base addresses ------------------------------------------------------------------
  RwLocked<std::string> local_api_base{std::string(kDefaultLocalApiBase)};
  const std::string se_api_base{kSeApiBase};
  const std::string fonts_api_base{kFontsApiBase};

  // Last, so the services go before the slots they point into.
  EngineServices services;
};

}  // namespace qv::engine
