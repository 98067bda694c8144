#include "qv/engine/builtin_hooks.hpp"

#include <utility>

#include "qv/engine/engine.hpp"
#include "qv/engine/features/active_alert_design.hpp"
#include "qv/engine/features/daily_backup_task.hpp"
#include "qv/engine/features/giveaway_task.hpp"
#include "qv/engine/features/prune_task.hpp"
#include "qv/engine/features/stream_labels.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {
namespace {

boost::asio::awaitable<std::vector<std::string>> alert_audio_in_use(Engine engine) {
  auto queue = co_await engine.state().alert_queue.lock();
  co_return alert_queue_tts_audio(*queue);
}

// Each task holds its own handle on the engine, as every engine task does.
boost::asio::awaitable<void> run_prune(Engine engine) {
  PruneDeps deps;
  deps.db = engine.db();
  deps.keep_chat_days = [engine] { return engine.settings().keep_chat_days; };
  // No voice previews or chat speech files exist in this build, so none are held.
  deps.voice_preview_media_ids = [] { return std::vector<std::string>(); };
  deps.chat_tts_audio_ids = [] { return std::vector<std::string>(); };
  deps.alert_tts_audio = [engine] { return alert_audio_in_use(engine); };
  deps.data_folder = [engine] { return engine.state().data_folder.get(); };
  co_await prune_task(std::move(deps));
}

boost::asio::awaitable<void> run_daily_backup(Engine engine) {
  DailyBackupDeps deps;
  deps.db = engine.db();
  // The cloud backup upload has no service in this build.
  deps.start_cloud_backup_upload = [] {};
  co_await daily_backup_task(std::move(deps));
}

boost::asio::awaitable<void> run_giveaway(Engine engine) {
  GiveawayTaskDeps deps;
  deps.db = engine.db();
  deps.slot = &engine.state().giveaway;
  deps.publish_giveaway = [engine](std::optional<GiveawayViews> views) { engine.publish_giveaway(views); };
  co_await giveaway_task(std::move(deps));
}

boost::asio::awaitable<void> hydrate_labels(Engine engine) {
  co_await hydrate_stream_labels(engine.state().stream_labels, engine.db(), real_clock());
}

// A design the store no longer has is no design, not a failure.
Result<std::optional<designs::Design>, StoreError> stored_design(store::Db& db, const std::string& id) {
  auto design = store::load_design(db, id);
  if (design) return std::optional<designs::Design>(std::move(*design));
  if (std::holds_alternative<StoreError::NotFound>(design.error().kind)) return std::optional<designs::Design>();
  return fail(std::move(design.error()));
}

boost::asio::awaitable<Result<std::optional<designs::Design>, EngineError>> find_design(std::shared_ptr<store::Db> db,
                                                                                         std::string id) {
  auto job = [db, id = std::move(id)] { return stored_design(*db, id); };
  co_return co_await run_blocking(std::move(job));
}

boost::asio::awaitable<void> load_alert_design(Engine engine) {
  std::shared_ptr<store::Db> db = engine.db();
  DesignLookup lookup = [db](std::string id) { return find_design(db, std::move(id)); };
  auto install = [engine](std::optional<designs::Design> design) {
    engine.write_pipeline_state()->active_alert_design = std::move(design);
  };
  co_await ensure_active_alert_design(db, std::move(lookup), std::move(install));
}

}  // namespace

EngineHooks with_builtin_hooks(EngineHooks hooks) {
  EngineTasks& tasks = hooks.tasks;
  if (!tasks.prune) tasks.prune = [](Engine e) { return run_prune(std::move(e)); };
  if (!tasks.daily_backup) tasks.daily_backup = [](Engine e) { return run_daily_backup(std::move(e)); };
  if (!tasks.giveaway) tasks.giveaway = [](Engine e) { return run_giveaway(std::move(e)); };
  if (!hooks.restore_channel_totals) {
    hooks.restore_channel_totals = [](Engine e, std::vector<store::StoredChannelTotal> rows) {
      e.state().channel_totals.load(rows);
    };
  }
  if (!hooks.hydrate_stream_labels) hooks.hydrate_stream_labels = [](Engine e) { return hydrate_labels(std::move(e)); };
  if (!hooks.ensure_active_alert_design) {
    hooks.ensure_active_alert_design = [](Engine e) { return load_alert_design(std::move(e)); };
  }
  return hooks;
}

}  // namespace qv::engine
