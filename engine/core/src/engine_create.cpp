// Engine construction: the database and the saved configuration first (the only steps
// that can fail), then the record, then each feature's saved state just before the
// tasks that use it start.
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/this_coro.hpp>

#include "engine_runtime.hpp"
#include "qv/core/cloud/discord_perks.hpp"
#include "qv/core/cloud/stream_history.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/engine/settings/studio_records.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/rt/spawn.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/chat/autoreplies.hpp"
#include "qv/store/restore.hpp"
#include "qv/store/state/saved_state.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine";
constexpr std::string_view kSmartKey = "smart";

struct Opened {
  std::shared_ptr<store::Db> db;
  std::optional<std::string> restored;
};

Result<Opened, StoreError> open_database(const std::filesystem::path& data_dir) {
  auto restored = QV_TRY(store::restore_on_start(data_dir));
  auto db = QV_TRY(store::Db::open_and_migrate(data_dir));
  return Opened{std::move(db), std::move(restored)};
}

std::shared_ptr<EngineState> build_state(PlatformCredentials credentials, std::filesystem::path data_dir,
                                         std::shared_ptr<SecretStore> secrets, std::shared_ptr<store::Db> db,
                                         boost::asio::any_io_executor executor, store::LoadedState loaded) {
  auto runtime = std::make_unique<EngineRuntime>(EngineRuntime{std::move(executor)});
  auto state = std::make_shared<EngineState>(std::move(credentials), std::move(data_dir), std::move(secrets),
                                             std::move(db), std::move(runtime));
  state->config.write()->bot = std::move(loaded.bot);
  state->alert_queue.unguarded() = std::move(loaded.alert_queue);
  return state;
}

void start(const EngineTasks::Task& task, const Engine& engine) {
  if (!task) return;
  engine.spawn(task(engine));
}

template <class T>
boost::asio::awaitable<Result<std::optional<T>, EngineError>> read_setting(std::shared_ptr<store::Db> db,
                                                                           std::string key) {
  auto job = [db = std::move(db), key = std::move(key)]() { return load_setting<T>(*db, key); };
  co_return co_await run_blocking(std::move(job));
}

// Puts one Studio record in place, or logs why it keeps its default.
template <class T, class U>
void apply_studio_record(const Result<std::optional<T>, StoreError>& outcome, Locked<U>& field,
                         std::string_view what) {
  if (!outcome) {
    log::error(kLogTarget, "a Studio setting couldn't be read", {{"what", what}, {"error", outcome.error().text()}});
    return;
  }
  field.set(outcome->has_value() ? U(**outcome) : U{});
}

boost::asio::awaitable<void> restore_studio(Engine engine) {
  auto db = engine.db();
  auto job = [db]() { return load_studio_records(*db); };
  auto joined = co_await rt::run_blocking(std::move(job));
  if (!joined) {
    log::error(kLogTarget, "a Studio setting couldn't be read", {{"what", "studio"}, {"error", joined.error().text()}});
    co_return;
  }
  StudioFeatures& studio = engine.state().studio;
  apply_studio_record(joined->studio_bench, studio.bench, "studio_bench");
  apply_studio_record(joined->counters, studio.counters, "counters");
  apply_studio_record(joined->modules, studio.modules, "modules");
  apply_studio_record(joined->scenes, studio.scenes, "scenes");
  apply_studio_record(joined->moments, studio.moments, "moments");
  apply_studio_record(joined->show, studio.show, "show");
}

boost::asio::awaitable<void> restore_autoreplies(Engine engine) {
  auto db = engine.db();
  auto job = [db]() { return store::autoreplies(*db); };
  auto rules = co_await run_blocking(std::move(job));
  if (!rules) {
    log::error(kLogTarget, "couldn't load auto-replies", {{"err", rules.error().text()}});
    co_return;
  }
  engine.state().studio.autoreplies.set(chat::check_autoreplies(*rules));
}

// A stored record read into its field, a failure logged (when `message`
// is given) and the field left at its default.
template <class T>
boost::asio::awaitable<void> restore_setting(Engine engine, std::string key, Locked<T>* field,
                                             std::string_view message) {
  auto read = co_await read_setting<T>(engine.db(), std::move(key));
  if (!read) {
    if (!message.empty()) log::warn(kLogTarget, message, {{"err", read.error().text()}});
    co_return;
  }
  if (read->has_value()) field->set(std::move(**read));
}

boost::asio::awaitable<void> restore_channel_totals(Engine engine, EngineHooks* hooks) {
  auto db = engine.db();
  auto job = [db]() { return store::channel_totals(*db); };
  auto totals = co_await run_blocking(std::move(job));
  if (!totals) {
    log::warn(kLogTarget, "couldn't read the saved channel totals", {{"err", totals.error().text()}});
    co_return;
  }
  if (hooks->restore_channel_totals) hooks->restore_channel_totals(engine, std::move(*totals));
}

std::string joined_platforms(const std::vector<store::AccountRecord>& accounts) {
  std::string out;
  for (const auto& account : accounts) {
    if (!out.empty()) out += ", ";
    out += account.platform;
  }
  return out;
}

boost::asio::awaitable<void> restore_accounts(Engine engine, EngineHooks* hooks) {
  auto accounts = co_await engine.list_accounts();
  if (!accounts) co_return;
  std::vector<store::AccountRecord> unreadable;
  if (hooks->start_saved_account) {
    for (auto& account : *accounts) {
      const bool failed = co_await hooks->start_saved_account(engine, account);
      if (failed) unreadable.push_back(std::move(account));
    }
  }
  if (unreadable.empty()) co_return;
  engine.send_notice(Notice{
      .key = "accounts:keychain",
      .level = NoticeLevel::Warn,
      .message = "Your saved sign-ins can't be read yet",
      .detail = "The keychain didn't open (" + joined_platforms(unreadable) +
                "). Quorvel keeps them and tries again every 30 seconds.",
      .action = std::nullopt,
  });
  if (hooks->tasks.saved_signins) engine.spawn(hooks->tasks.saved_signins(engine, std::move(unreadable)));
}

boost::asio::awaitable<void> await_hook(const std::function<boost::asio::awaitable<void>(Engine)>& hook,
                                        Engine engine) {
  if (!hook) co_return;
  co_await hook(std::move(engine));
}

// The restores and task starts, once the record exists. Nothing here can fail the construction.
boost::asio::awaitable<void> restore_and_start(Engine engine, EngineHooks hooks) {
  const EngineTasks& tasks = hooks.tasks;
  EngineState& state = engine.state();

  start(tasks.prune, engine);
  start(tasks.daily_backup, engine);
  if (tasks.pipeline_intake) {
    if (auto rx = engine.take_event_receiver()) {
      engine.spawn(tasks.pipeline_intake(engine, std::move(*rx)));
    }
  }
  if (tasks.viewer_tracking) {
    state.viewers_task.set(engine.spawn(tasks.viewer_tracking(engine)));
  }

  co_await restore_channel_totals(engine, &hooks);
  for (const auto* task : {&tasks.channel_totals, &tasks.alert_dispatcher, &tasks.chat_tts, &tasks.timers,
                           &tasks.schedule, &tasks.automations, &tasks.loyalty, &tasks.polls, &tasks.giveaway}) {
    start(*task, engine);
  }

  co_await restore_studio(engine);
  co_await restore_autoreplies(engine);
  for (const auto* task : {&tasks.watch_time, &tasks.away, &tasks.voice_clip, &tasks.game_scenes, &tasks.stream_info}) {
    start(*task, engine);
  }

  start(tasks.music, engine);

  co_await restore_setting(engine, std::string(cloud::history::kSettingsKey), &state.history_queue,
                           "couldn't read unsent stream history; starting empty");
  start(tasks.history, engine);
  start(tasks.cloud_backup, engine);

  co_await restore_setting(engine, std::string(cloud::perks::kSettingsKey), &state.discord_perks,
                           "couldn't read unsent Discord perks; starting empty");
  start(tasks.discord_perks, engine);

  co_await restore_setting(engine, std::string(kCloudBotKey), &state.cloud_bot_state, "");
  start(tasks.cloud_bot, engine);

  co_await restore_setting(engine, std::string(kSmartKey), &state.smart_state,
                           "couldn't read the smart settings; they start off");
  start(tasks.smart, engine);

  co_await await_hook(hooks.hydrate_stream_labels, engine);
  start(tasks.labels, engine);
  start(tasks.quor_account, engine);

  if (engine.relay_base_url()) co_await await_hook(hooks.resume_guest_link, engine);
  start(tasks.cloud_sync, engine);

  co_await await_hook(hooks.ensure_active_alert_design, engine);
  co_await restore_accounts(engine, &hooks);
  co_await await_hook(hooks.rollback_pending_auto_config, engine);
}

}  // namespace

boost::asio::awaitable<Result<Engine, EngineError>> Engine::create(PlatformCredentials credentials,
                                                                   std::filesystem::path data_dir,
                                                                   std::shared_ptr<SecretStore> secrets,
                                                                   EngineHooks hooks) {
  auto open_job = [data_dir]() { return open_database(data_dir); };
  auto opened = co_await run_blocking(std::move(open_job));
  if (!opened) co_return fail(std::move(opened.error()));
  if (opened->restored) log::warn(kLogTarget, "restored a backup on start", {{"backup", *opened->restored}});
  std::shared_ptr<store::Db> db = std::move(opened->db);

  if (hooks.register_font_folder) hooks.register_font_folder(data_dir / "fonts");

  auto load_job = [db]() { return store::load_saved_state(*db); };
  auto loaded = co_await run_blocking(std::move(load_job));
  if (!loaded) co_return fail(std::move(loaded.error()));

  auto executor = co_await boost::asio::this_coro::executor;
  Engine engine(build_state(std::move(credentials), std::move(data_dir), std::move(secrets), std::move(db),
                            std::move(executor), std::move(*loaded)));
  co_await restore_and_start(engine, std::move(hooks));
  co_return engine;
}

Result<Engine, EngineError> Engine::create_for_test(const boost::asio::any_io_executor& executor,
                                                    std::filesystem::path data_dir, EngineTestOptions options) {
  auto db = QV_TRY(store::Db::open_and_migrate(data_dir));
  auto loaded = QV_TRY(store::load_saved_state(*db));
  auto secrets = options.secrets ? std::move(options.secrets) : std::make_shared<MemorySecrets>();
  return Engine(build_state(std::move(options.credentials), std::move(data_dir), std::move(secrets), std::move(db),
                            executor, std::move(loaded)));
}

}  // namespace qv::engine
