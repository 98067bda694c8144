#pragma once
// Engine: the handle on the one EngineState of the process. Cheap to copy (one atomic
// increment); route handlers, connectors and tasks each hold their own copy. Long-lived
// tasks keep a WeakEngine instead. Every accessor takes only the lock, channel or counter
// its field needs. Any thread; the awaitable members run on the async runtime.
//
//   auto engine = co_await Engine::create(credentials, data_dir, secrets, hooks);
//   const std::uint64_t seq = engine.next_seq();
//   engine.publish_buffered(seq, frame_event(seq, event));
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/chat_highlight.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/golive/golive_config.hpp"
#include "qv/core/settings/engine_settings.hpp"
#include "qv/core/show/scene_role.hpp"
#include "qv/engine/engine_hooks.hpp"
#include "qv/engine/engine_state.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/engine/frames/frame_text.hpp"
#include "qv/engine/frames/live_frame.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/engine/keychain/secret_store.hpp"
#include "qv/engine/locked.hpp"
#include "qv/engine/pipeline_state.hpp"
#include "qv/engine/platform_credentials.hpp"
#include "qv/engine/settings/config_lock.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/rt/mpsc.hpp"
#include "qv/rt/watch.hpp"
#include "qv/store/db.hpp"
#include "qv/store/read_queries.hpp"

namespace boost::asio {
class any_io_executor;
}  // namespace boost::asio

namespace qv {
class Connector;
}

namespace qv::engine {

class StudioHost;
class WeakEngine;

// A construction for tests: the database is opened and the saved configuration loaded
// (synchronously, on the caller's thread), then the record is built. No task is started
// and no other saved state is restored.
struct EngineTestOptions {
  PlatformCredentials credentials;
  // None: a memory-only store.
  std::shared_ptr<SecretStore> secrets;
};

class Engine {
 public:
  // --- construction ----------------------------------------------------------------------

  // Opens the database in `data_dir` (putting a staged restore in place first), loads the
  // saved configuration, builds the record, then restores each feature's saved state,
  // starting the tasks of `hooks` in their order. Only the database and the
  // configuration can fail it (EngineError::Store, or Internal for a job that never
  // finished); nothing has been started then. Await it on the runtime.
  [[nodiscard]] static boost::asio::awaitable<Result<Engine, EngineError>> create(
      PlatformCredentials credentials, std::filesystem::path data_dir, std::shared_ptr<SecretStore> secrets,
      EngineHooks hooks = {});
  // Tasks it spawns later (hidden-message updates and the like) run on `executor`.
  [[nodiscard]] static Result<Engine, EngineError> create_for_test(const boost::asio::any_io_executor& executor,
                                                                   std::filesystem::path data_dir,
                                                                   EngineTestOptions options = {});

  explicit Engine(std::shared_ptr<EngineState> state) : state_(std::move(state)) {}

  // The record itself, for features that keep their state in its fields.
  [[nodiscard]] EngineState& state() const { return *state_; }
  [[nodiscard]] WeakEngine downgrade() const;
  // Where the engine's own tasks run.
  [[nodiscard]] boost::asio::any_io_executor executor() const;
  // Starts a detached task on the engine's executor, counted among the engine's tasks.
  rt::AbortHandle spawn(boost::asio::awaitable<void> task) const;
  // Stops every task the engine started at its next wait (at quit, and in tests).
  void stop_tasks() const;
  // Completes once none of the engine's tasks is running.
  [[nodiscard]] boost::asio::awaitable<void> tasks_idle() const;

  // --- handles -------------------------------------------------------------------------

  [[nodiscard]] const std::shared_ptr<store::Db>& db() const { return state_->db; }
  [[nodiscard]] const std::shared_ptr<SecretStore>& secrets() const { return state_->secrets; }
  [[nodiscard]] const std::filesystem::path& data_dir() const { return state_->data_dir; }
  [[nodiscard]] const PlatformCredentials& credentials() const { return state_->credentials; }
  // A copy of the relay base address, or EngineError::Unavailable with
  // PlatformCredentials::kNoRelayMessage when this build has none.
  [[nodiscard]] Result<std::string, EngineError> relay_base_url() const;

  // --- live frames ---------------------------------------------------------------------

  // Takes the next sequence number (no lock). Take it before encoding the frame.
  [[nodiscard]] std::uint64_t next_seq() const;
  // To every overlay socket subscribed now; dropped when none is.
  void publish(LiveFrame frame) const;
  // To every live-text subscriber now; not numbered, not kept for replay.
  void publish_text(FrameText text) const;
  // Another name of publish_text.
  void broadcast(FrameText text) const;
  // Keeps the frame in the replay ring under `seq`, then sends it like publish_text.
  void publish_buffered(std::uint64_t seq, FrameText text) const;
  // The kept texts numbered above `since`, and whether newer ones already left the ring.
  [[nodiscard]] FramesSince frames_since(std::uint64_t since) const;
  [[nodiscard]] FrameHub::TextReceiver subscribe_text() const;
  [[nodiscard]] FrameHub::FrameReceiver subscribe() const;
  [[nodiscard]] FrameHub& frames() const { return state_->frames; }

  // The unnumbered "notice" frame to the live sockets.
  void send_notice(const Notice& notice) const;

  // The unnumbered "chat_highlight" frame (member "highlight") to the live sockets and a
  // numbered "state" frame (member "chat_highlight") to the chat-highlight widgets.
  // The giveaway frames: the full view to the live clients, the public one to the
  // overlays holding a giveaway widget; none means "no giveaway".
  void publish_giveaway(const std::optional<GiveawayViews>& views) const;
  void publish_chat_highlight(const std::optional<ChatHighlight>& highlight) const;
  // Clears the highlight, and sends the empty one, when it shows a message of that user
  // on that platform. An empty user id does nothing.
  void unhighlight_removed_message(Platform platform, std::string_view user_id) const;

  // --- settings and the shared record ----------------------------------------------------

  // Waits for the one permit of the configuration lock, first come first served. Hold the
  // guard around a read-modify-write of stored settings.
  [[nodiscard]] boost::asio::awaitable<ConfigGuard> config_lock() const;
  [[nodiscard]] ConfigLock& config_mutex() const { return state_->config_lock; }
  // The read side of the shared record, held by a pipeline for one event.
  [[nodiscard]] ReadGuard<PipelineState> read_pipeline_state() const;
  // The write side; only for in-memory changes.
  [[nodiscard]] WriteGuard<PipelineState> write_pipeline_state() const;
  // A copy of the app settings.
  [[nodiscard]] settings::EngineSettings settings() const;
  void replace_settings(settings::EngineSettings next) const;

  // The show's starting, live and ending scenes and the rig's "be right back" scene, each
  // read under its own lock (two separate reads).
  [[nodiscard]] show::RoleScenes role_scenes() const;
  // The Go live settings read at start, with the vertical YouTube destination added when
  // they lack it, put in force for every later reader.
  void restore_golive_config(golive::GoLiveConfig saved) const;

  // --- platform events -------------------------------------------------------------------

  // Queues the event for the pipeline intake, waiting while 4096 are queued. Fails with
  // EngineError::Unavailable "the engine is shutting down" once the intake has ended.
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> send_to_worker(Event event) const;
  [[nodiscard]] rt::MpscSender<Event> event_sender() const { return state_->event_tx; }
  // The queue's receiving end, once: none when the intake (or an earlier caller) took it.
  [[nodiscard]] std::optional<rt::MpscReceiver<Event>> take_event_receiver() const;

  // --- connectors and status -------------------------------------------------------------

  // Every connector, in platform order.
  [[nodiscard]] std::vector<std::shared_ptr<Connector>> connectors() const;
  // That platform's connector, or null.
  [[nodiscard]] std::shared_ptr<Connector> connector(Platform platform) const;
  // Puts the connector under its own platform in place of any earlier one.
  void set_connector(std::shared_ptr<Connector> connector) const;
  // Takes the platform off line: its connector, status, viewer flag and count.
  void remove_connector(Platform platform) const;
  // How often the connector of Twitch, YouTube or Kick was set or removed; 0 for others.
  [[nodiscard]] std::uint64_t connector_generation(Platform platform) const;
  // After any change of the connection or output status clients show.
  void notify_status_changed() const;
  [[nodiscard]] rt::WatchReceiver<std::uint64_t> watch_status_changes() const;

  // The studio host, or the 422 `studio_unavailable` answer while there is none.
  [[nodiscard]] Result<std::shared_ptr<StudioHost>, ApiError> studio_host() const;
  // Set by the desktop shell once the Studio exists, then only ever replaced.
  void set_studio_host(std::shared_ptr<StudioHost> host) const;

  // --- local server address --------------------------------------------------------------

  // Stores the address without its trailing "/" characters.
  void set_base_url(std::string_view url) const;
  [[nodiscard]] std::string base_url() const;

  // --- the database --------------------------------------------------------------------------

  // Runs `job(Db&)` (returning Result<T, StoreError>) on the blocking pool and waits for
  // it. The job owns what it uses; once started it runs to its end even when the caller
  // stops waiting. Its StoreError comes back as EngineError::Store, a job that threw or
  // was dropped as EngineError::Internal.
  template <class F>
  [[nodiscard]] auto with_db(F job) const;

  // --- accounts ----------------------------------------------------------------------------

  // The connected platform accounts, ordered by platform, read on the blocking pool.
  [[nodiscard]] boost::asio::awaitable<Result<std::vector<store::AccountRecord>, EngineError>> list_accounts()
      const;

  // --- hidden chat messages ---------------------------------------------------------------

  void mark_message_hidden(Platform platform, std::string_view message_id) const;
  // Another name of mark_message_hidden.
  void remember_hidden_message(Platform platform, std::string_view message_id) const;
  void unmark_message_hidden(Platform platform, std::string_view message_id) const;
  [[nodiscard]] bool is_message_hidden(Platform platform, std::string_view message_id) const;
  // Hides one message everywhere: in memory, on the highlight, and (in a background task)
  // in the stored events. An empty id does nothing.
  void hide_message(Platform platform, std::string_view message_id) const;
  // Takes the user's message off the highlight and hides their stored chat of the last
  // 24 hours in a background task. The in-memory set is not touched.
  void hide_user_messages(Platform platform, std::string_view user_id) const;

 private:
  friend class WeakEngine;
  std::shared_ptr<EngineState> state_;
};

template <class F>
auto Engine::with_db(F job) const {
  // A plain function, not a coroutine: the job is built here and owned by the pool.
  auto bound = [db = state_->db, job = std::move(job)]() mutable { return job(*db); };
  return run_blocking(std::move(bound));
}

// A handle that doesn't keep the engine alive. Any thread.
class WeakEngine {
 public:
  WeakEngine() = default;
  explicit WeakEngine(const Engine& engine);
  // The engine while it still exists.
  [[nodiscard]] std::optional<Engine> upgrade() const;

 private:
  std::weak_ptr<EngineState> state_;
};

// The sort order of stream hub names: "main", "vertical", "twitch_eb", the other names
// byte by byte, "light" last.
[[nodiscard]] bool hub_name_less(std::string_view a, std::string_view b);
// A Studio library item's name: 1 to 100 characters after trimming, none a control
// character; else EngineError::Invalid "name: 1 to 100 characters.".
[[nodiscard]] Result<void, EngineError> check_library_name(std::string_view name);

}  // namespace qv::engine
