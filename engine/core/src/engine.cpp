#include "qv/engine/engine.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "engine_runtime.hpp"
#include "qv/connector/connector.hpp"
#include "qv/engine/features/worker_hand_off.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/json/read.hpp"
#include "qv/log.hpp"
#include "qv/rt/spawn.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine";
constexpr std::int64_t kDayMs = 86'400'000;

// Connector generations are counted for the first three platforms only.
std::atomic<std::uint64_t>* generation_slot(EngineState& state, Platform platform) {
  const auto n = static_cast<std::size_t>(platform);
  return n < state.connector_generation.size() ? &state.connector_generation[n] : nullptr;
}

boost::asio::awaitable<void> store_hide_message(Engine engine, Platform platform, std::string message_id) {
  auto db = engine.db();
  auto job = [db, platform, id = std::move(message_id)]() -> Result<void, StoreError> {
    QV_TRY(store::hide_by_source(*db, platform, id));
    return {};
  };
  auto done = co_await run_blocking(std::move(job));
  if (!done) log::error(kLogTarget, "couldn't mark a message hidden", {{"err", done.error().text()}});
}

boost::asio::awaitable<void> store_hide_user_messages(Engine engine, Platform platform, std::string user_id,
                                                      std::int64_t since) {
  auto db = engine.db();
  auto job = [db, platform, id = std::move(user_id), since]() -> Result<void, StoreError> {
    QV_TRY(store::hide_recent_chat(*db, platform, id, since));
    return {};
  };
  auto done = co_await run_blocking(std::move(job));
  if (!done) log::error(kLogTarget, "couldn't hide a user's messages", {{"err", done.error().text()}});
}

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return std::numeric_limits<std::int64_t>::min();
  return out;
}

}  // namespace

// --- handles ---------------------------------------------------------------------------

WeakEngine Engine::downgrade() const { return WeakEngine(*this); }

boost::asio::any_io_executor Engine::executor() const { return state_->runtime->executor; }

rt::AbortHandle Engine::spawn(boost::asio::awaitable<void> task) const {
  return state_->tasks.spawn(state_->runtime->executor, std::move(task));
}

void Engine::stop_tasks() const { state_->tasks.abort_all(); }

boost::asio::awaitable<void> Engine::tasks_idle() const { return state_->tasks.wait_idle(); }

Result<std::string, EngineError> Engine::relay_base_url() const {
  const auto& relay = state_->credentials.relay_url;
  if (!relay) return fail(EngineError(EngineError::Unavailable{std::string(PlatformCredentials::kNoRelayMessage)}));
  return *relay;
}

WeakEngine::WeakEngine(const Engine& engine) : state_(engine.state_) {}

std::optional<Engine> WeakEngine::upgrade() const {
  auto state = state_.lock();
  if (!state) return std::nullopt;
  return Engine(std::move(state));
}

// --- live frames -------------------------------------------------------------------------

std::uint64_t Engine::next_seq() const { return state_->frames.next_frame_seq(); }
void Engine::publish(LiveFrame frame) const { state_->frames.publish(std::move(frame)); }
void Engine::publish_text(FrameText text) const { state_->frames.publish_text(std::move(text)); }
void Engine::broadcast(FrameText text) const { publish_text(std::move(text)); }
void Engine::publish_buffered(std::uint64_t seq, FrameText text) const {
  state_->frames.publish_buffered(seq, std::move(text));
}
FramesSince Engine::frames_since(std::uint64_t since) const { return state_->frames.frames_since(since); }
FrameHub::TextReceiver Engine::subscribe_text() const { return state_->frames.subscribe_text(); }
FrameHub::FrameReceiver Engine::subscribe() const { return state_->frames.subscribe(); }

void Engine::send_notice(const Notice& notice) const { publish_text(notice.to_frame()); }

void Engine::publish_chat_highlight(const std::optional<ChatHighlight>& highlight) const {
  const json::Value value = json::to_value(highlight);
  publish_text(frame(std::nullopt, "chat_highlight", json::Value(json::Object{{"highlight", value}})));
  const std::uint64_t seq = next_seq();
  publish(frame_state(target::Widget{widget_kind::chat_highlight}, seq,
                      json::Value(json::Object{{"chat_highlight", value}})));
}

void Engine::publish_giveaway(const std::optional<GiveawayViews>& views) const {
  const json::Value full = views ? json::to_value(views->full) : json::Value(nullptr);
  const json::Value pub = views ? json::to_value(views->pub) : json::Value(nullptr);
  publish_text(frame(std::nullopt, "giveaway", json::Value(json::Object{{"giveaway", full}})));
  const std::uint64_t seq = next_seq();
  publish(frame_state(target::Widget{widget_kind::giveaway}, seq, json::Value(json::Object{{"giveaway", pub}})));
}

void Engine::unhighlight_removed_message(Platform platform, std::string_view user_id) const {
  if (user_id.empty()) return;
  {
    auto highlight = state_->chat_highlight.lock();
    if (!*highlight) return;
    const ChatHighlight& shown = **highlight;
    if (shown.platform != platform || shown.actor.id != user_id) return;
    highlight->reset();
  }
  publish_chat_highlight(std::nullopt);
}

// --- settings and the shared record --------------------------------------------------------

boost::asio::awaitable<ConfigGuard> Engine::config_lock() const { return state_->config_lock.lock(); }

ReadGuard<PipelineState> Engine::read_pipeline_state() const { return state_->config.read(); }
WriteGuard<PipelineState> Engine::write_pipeline_state() const { return state_->config.write(); }

settings::EngineSettings Engine::settings() const { return state_->config.read()->bot.settings; }

void Engine::replace_settings(settings::EngineSettings next) const {
  state_->config.write()->bot.settings = std::move(next);
}

void Engine::restore_golive_config(golive::GoLiveConfig saved) const {
  state_->golive_config.set(golive::ensure_vertical_destination(std::move(saved)));
}

// --- platform events ---------------------------------------------------------------------

boost::asio::awaitable<Result<void, EngineError>> Engine::send_to_worker(Event event) const {
  return qv::engine::send_to_worker(state_->event_tx, std::move(event));
}

std::optional<rt::MpscReceiver<Event>> Engine::take_event_receiver() const {
  auto slot = state_->event_rx.lock();
  std::optional<rt::MpscReceiver<Event>> taken = std::move(*slot);
  slot->reset();
  return taken;
}

// --- connectors and status -----------------------------------------------------------------

std::vector<std::shared_ptr<Connector>> Engine::connectors() const {
  auto map = state_->connectors.read();
  std::vector<std::shared_ptr<Connector>> out;
  out.reserve(map->size());
  for (const auto& [platform, connector] : *map) out.push_back(connector);
  return out;
}

std::shared_ptr<Connector> Engine::connector(Platform platform) const {
  auto map = state_->connectors.read();
  auto it = map->find(platform);
  return it == map->end() ? nullptr : it->second;
}

void Engine::remove_connector(Platform platform) const {
  state_->connectors.write()->erase(platform);
  if (auto* generation = generation_slot(*state_, platform)) generation->fetch_add(1);

  std::optional<json::Object> viewers;
  json::Object statuses;
  {
    auto config = state_->config.write();
    config->bot.statuses[std::string(platform_name(platform))] = bot::PlatformStatus::off();
    config->viewer_flags.erase(platform);
    if (config->viewer_counts.erase(platform) > 0) {
      viewers.emplace();
      for (const auto& [p, count] : config->viewer_counts) {
        if (p == Platform::Twitch || p == Platform::YouTube || p == Platform::Kick) {
          viewers->insert_or_assign(std::string(platform_name(p)), json::Value(count));
        }
      }
      viewers->insert_or_assign(std::string(platform_name(platform)), json::Value(nullptr));
    }
    for (const auto& [name, status] : config->bot.statuses) statuses.insert_or_assign(name, json::to_value(status));
  }

  if (viewers) {
    const std::uint64_t seq = next_seq();
    publish(frame_state(target::All{}, seq, json::Value(json::Object{{"viewers", json::Value(std::move(*viewers))}})));
  }
  publish_text(frame(std::nullopt, "status", json::Value(json::Object{{"connectors", json::Value(std::move(statuses))}})));
  notify_status_changed();
}

void Engine::set_connector(std::shared_ptr<Connector> connector) const {
  const Platform platform = connector->platform();
  state_->connectors.write()->insert_or_assign(platform, std::move(connector));
  if (auto* generation = generation_slot(*state_, platform)) generation->fetch_add(1);
  notify_status_changed();
}

std::uint64_t Engine::connector_generation(Platform platform) const {
  auto* generation = generation_slot(*state_, platform);
  return generation ? generation->load() : 0;
}

void Engine::notify_status_changed() const {
  state_->status_changes.send_modify([](std::uint64_t& n) { ++n; });
}

rt::WatchReceiver<std::uint64_t> Engine::watch_status_changes() const { return state_->status_changes.subscribe(); }

Result<std::shared_ptr<StudioHost>, ApiError> Engine::studio_host() const { return state_->studio_slot.get(); }

void Engine::set_studio_host(std::shared_ptr<StudioHost> host) const { state_->studio_slot.set(std::move(host)); }

// --- local server address ------------------------------------------------------------------

void Engine::set_base_url(std::string_view url) const {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  state_->local_api_base.set(std::string(url));
}

std::string Engine::base_url() const { return state_->local_api_base.get(); }

// --- accounts ------------------------------------------------------------------------------

boost::asio::awaitable<Result<std::vector<store::AccountRecord>, EngineError>> Engine::list_accounts() const {
  auto db = state_->db;
  auto job = [db]() { return store::list_accounts(*db); };
  co_return co_await run_blocking(std::move(job));
}

// --- hidden chat messages --------------------------------------------------------------------

void Engine::mark_message_hidden(Platform platform, std::string_view message_id) const {
  state_->hidden_messages.mark(platform, message_id);
}

void Engine::remember_hidden_message(Platform platform, std::string_view message_id) const {
  mark_message_hidden(platform, message_id);
}

void Engine::unmark_message_hidden(Platform platform, std::string_view message_id) const {
  state_->hidden_messages.unmark(platform, message_id);
}

bool Engine::is_message_hidden(Platform platform, std::string_view message_id) const {
  return state_->hidden_messages.contains(platform, message_id);
}

void Engine::hide_message(Platform platform, std::string_view message_id) const {
  if (message_id.empty()) return;
  mark_message_hidden(platform, message_id);

  bool cleared = false;
  {
    auto highlight = state_->chat_highlight.lock();
    if (*highlight && (*highlight)->platform == platform) {
      const ChatHighlight& shown = **highlight;
      const bool same = (shown.source_id && *shown.source_id == message_id) || shown.event_id == message_id;
      if (same) {
        highlight->reset();
        cleared = true;
      }
    }
  }
  if (cleared) publish_chat_highlight(std::nullopt);

  spawn(store_hide_message(*this, platform, std::string(message_id)));
}

void Engine::hide_user_messages(Platform platform, std::string_view user_id) const {
  unhighlight_removed_message(platform, user_id);
  const std::int64_t since = saturating_sub(now_ms(), kDayMs);
  spawn(store_hide_user_messages(*this, platform, std::string(user_id), since));
}

}  // namespace qv::engine
