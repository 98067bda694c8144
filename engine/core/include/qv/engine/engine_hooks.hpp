#pragma once
// What the engine's construction starts and restores that lives outside the engine
// core: the long-running tasks, in their start order, and the restoration steps that
// belong to other features. An empty slot starts or restores nothing. The desktop shell
// fills the slots once; tests fill the ones they need. Plain value.
// A slot's function only builds the task: make it a plain function or a lambda that calls
// one, never a capturing coroutine lambda, since the task outlives the slot.
#include <functional>
#include <filesystem>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine {

class Engine;

struct EngineTasks {
  // A long-running task: runs detached for the life of the process.
  using Task = std::function<boost::asio::awaitable<void>(Engine)>;

  // Started once the state record exists, before any saved state is restored.
  Task prune;
  Task daily_backup;
  // Handed the only receiving end of the platform-event queue. Without it the queue
  // keeps its receiver in the engine (take_event_receiver).
  std::function<boost::asio::awaitable<void>(Engine, rt::MpscReceiver<Event>)> pipeline_intake;
  // Its abort handle is kept in the engine (viewers_task).
  Task viewer_tracking;
  // After the stored channel totals.
  Task channel_totals;
  Task alert_dispatcher;
  Task chat_tts;
  Task timers;
  Task schedule;
  Task automations;
  Task loyalty;
  Task polls;
  Task giveaway;
  // After the Studio settings and auto-replies.
  Task watch_time;
  Task away;
  Task voice_clip;
  Task game_scenes;
  Task stream_info;
  // After the music settings.
  Task music;
  // After the unsent stream history.
  Task history;
  Task cloud_backup;
  // After the unsent Discord perks.
  Task discord_perks;
  // After the cloud-bot setting.
  Task cloud_bot;
  // After the smart settings.
  Task smart;
  // After the stream labels are hydrated.
  Task labels;
  Task quor_account;
  // After the guest link is resumed.
  Task cloud_sync;
  // Only when some saved sign-in could not be read; handed those accounts.
  std::function<boost::asio::awaitable<void>(Engine, std::vector<store::AccountRecord>)> saved_signins;
};

struct EngineHooks {
  EngineTasks tasks;
  // Registers the fonts folder (not created here) with the media core.
  std::function<void(const std::filesystem::path& fonts_dir)> register_font_folder;
  // Puts the stored channel totals into the channel-totals state.
  std::function<void(Engine, std::vector<store::StoredChannelTotal>)> restore_channel_totals;
  // Each awaited in its place during construction; failures are theirs to log.
  std::function<boost::asio::awaitable<void>(Engine)> hydrate_stream_labels;
  std::function<boost::asio::awaitable<void>(Engine)> resume_guest_link;
  std::function<boost::asio::awaitable<void>(Engine)> ensure_active_alert_design;
  // Starts the account's connector from its saved sign-in; true when the sign-in could
  // not be read from the secret store.
  std::function<boost::asio::awaitable<bool>(Engine, store::AccountRecord)> start_saved_account;
  std::function<boost::asio::awaitable<void>(Engine)> rollback_pending_auto_config;
};

}  // namespace qv::engine
