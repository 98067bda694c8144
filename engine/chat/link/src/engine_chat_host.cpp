#include "qv/engine/chat/engine_chat_host.hpp"

#include <variant>

#include <boost/algorithm/string/join.hpp>

#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/alerts/alert_services.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/commands/builtin_commands.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/engine/engine_state.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/engine/intake/kind_followups.hpp"
#include "qv/engine/intake/native_poll_update.hpp"
#include "qv/engine/intake/payment_reversal.hpp"
#include "qv/engine/intake/show_followups.hpp"
#include "qv/json/read.hpp"
#include "qv/log.hpp"

namespace qv::engine {

namespace asio = boost::asio;

EngineChatHost::EngineChatHost(Engine engine, std::shared_ptr<ChatState> state,
                               std::shared_ptr<FollowupState> followups, std::shared_ptr<IntakeServices> services)
    : engine_(std::move(engine)),
      state_(std::move(state)),
      followups_(followups ? std::move(followups) : std::make_shared<FollowupState>()),
      services_(services ? std::move(services) : std::make_shared<IntakeServices>()) {}

FollowupContext EngineChatHost::followup_context() const { return FollowupContext{engine_, followups_, services_}; }

std::shared_ptr<store::Db> EngineChatHost::db() { return engine_.db(); }
GiveawaySlot& EngineChatHost::giveaway() { return engine_.state().giveaway; }

FrameHub& EngineChatHost::frames() { return engine_.frames(); }

std::shared_ptr<const ChatSettings> EngineChatHost::chat_settings() {
  if (settings_) return settings_;
  auto s = std::make_shared<ChatSettings>();
  {
    auto config = engine_.read_pipeline_state();
    const bot::BotState& bot = config->bot;
    s->bot_enabled = bot.settings.bot_enabled;
    s->auto_ban_on_sight = bot.settings.auto_ban_on_sight;
    s->panic_active = config->panic_active;
    s->panic = bot.panic;
    s->filter = bot.filters;
    s->ban_list = bot.ban_list;
    s->commands = bot.commands;
    s->welcome = bot.welcome;
    s->loyalty = bot.loyalty;
    s->live = config->live;
    for (const auto& [name, status] : bot.statuses) {
      auto platform = platform_from_name(name);
      if (platform && status.account) s->channel_name[*platform] = status.account->name;
    }
  }
  s->modules = engine_.state().studio.modules.get();
  s->scenes = engine_.state().studio.scenes.get();
  settings_ = std::move(s);
  return settings_;
}

std::shared_ptr<Connector> EngineChatHost::connector(Platform platform) { return engine_.connector(platform); }

void EngineChatHost::hide_message(Platform platform, std::string_view message_id) {
  engine_.hide_message(platform, message_id);
}

void EngineChatHost::remember_hidden_message(Platform platform, std::string_view message_id) {
  engine_.remember_hidden_message(platform, message_id);
}

bool EngineChatHost::first_sighting(const Event& event, std::int64_t now_ms) {
  return engine_.state().recent_events.lock()->check_and_record(event, now_ms);
}

namespace {

std::optional<std::string> status_detail(const ConnectorStatus& status) {
  if (const auto* off = std::get_if<connector_state::Disconnected>(&status)) return off->reason;
  if (const auto* missing = std::get_if<connector_state::ScopesMissing>(&status)) {
    return boost::algorithm::join(missing->scopes, ", ");
  }
  return std::nullopt;
}

}  // namespace

void EngineChatHost::record_connector_status(const Event& event, const ConnectorStatus& status, std::int64_t now_ms) {
  const std::string name(platform_name(event.platform));
  const std::string state(connector_state_name(status));
  bool changed = false;
  json::Value connectors;
  {
    auto config = engine_.write_pipeline_state();
    bot::PlatformStatus& entry = config->bot.statuses[name];
    changed = entry.state != state;
    entry.state = state;
    entry.detail = status_detail(status);
    entry.last_event_at = now_ms;
    for (const auto& [platform, kept] : config->bot.statuses) connectors.set(platform, json::to_value(kept));
  }
  json::Value data;
  data.set("connectors", std::move(connectors));
  FrameHub& hub = engine_.frames();
  hub.publish_text(frame(std::nullopt, "status", data));
  if (!changed || (state != "sign_in_needed" && state != "scopes_missing")) return;
  Notice notice;
  notice.key = "account:" + name;
  notice.level = NoticeLevel::Warn;
  notice.message = std::string(platform_display_name(event.platform)) +
                   (state == "sign_in_needed" ? " needs you to sign in again." : " needs more permissions.");
  hub.publish_text(frame_notice(notice));
}

asio::awaitable<void> EngineChatHost::handle_unstored(Event& event) {
  if (std::holds_alternative<kinds::NativePoll>(event.kind)) {
    co_await native_poll_update(state_->polls, services_, event);
    co_return;
  }
  if (const auto* connector = std::get_if<kinds::Connector>(&event.kind)) {
    record_connector_status(event, connector->status, now_ms());
    co_return;
  }
  const auto* count = std::get_if<kinds::ViewerCount>(&event.kind);
  if (count == nullptr) co_return;
  log::debug("quorvel_engine::pipeline", "viewer count",
             {{"platform", platform_name(event.platform)}, {"count", count->count}});
  json::Value viewers;
  {
    auto config = engine_.write_pipeline_state();
    config->viewer_counts[event.platform] = count->count;
    for (const auto& [platform, n] : config->viewer_counts) viewers.set(std::string(platform_name(platform)), n);
  }
  json::Value data;
  data.set("viewers", std::move(viewers));
  FrameHub& hub = engine_.frames();
  hub.publish(frame_state(target::All{}, event.seq, data));
  hub.publish_text(frame_event(std::nullopt, event));
}

void EngineChatHost::note_platform_event(Platform platform, std::int64_t now_ms) {
  auto config = engine_.write_pipeline_state();
  auto it = config->bot.statuses.find(std::string(platform_name(platform)));
  if (it != config->bot.statuses.end()) it->second.last_event_at = now_ms;
}

asio::awaitable<bool> EngineChatHost::admit_before_store(const Event& event) {
  const bool admitted = co_await admit_tip(engine_, event);
  co_return admitted;
}

asio::awaitable<void> EngineChatHost::kind_followups(Event& event) {
  // Named first: GCC 12 mishandles temporaries handed to an awaited coroutine.
  FollowupContext context = followup_context();
  co_await run_kind_followups(context, event);
}

asio::awaitable<void> EngineChatHost::speak_chat(const Event& event) { co_await services_->speak_chat(event); }

asio::awaitable<void> EngineChatHost::chat_followups(const Event& event) {
  FollowupContext context = followup_context();
  co_await show_followups(context, event, first_chatter_);
}

asio::awaitable<void> EngineChatHost::alert_pipeline(const Event& event) {
  auto alerts = engine_.state().services.get<AlertPipeline>();
  if (!alerts) co_return;
  co_await alerts->alerts_on_event(event);
}

void EngineChatHost::note_session(const Event& event) {
  // The alert path's tally step also sends the credits when they changed.
  if (auto services = engine_.state().services.get<AlertServices>()) services->record_tally(event);
}

asio::awaitable<std::optional<std::string>> EngineChatHost::answer_builtin_command(const Event& event,
                                                                                  const BuiltinRequest& request) {
  auto tools = engine_.state().services.get<BuiltinTools>();
  const auto* chat = std::get_if<kinds::ChatMessage>(&event.kind);
  if (!tools || chat == nullptr) co_return std::nullopt;
  std::shared_ptr<const ChatSettings> settings = chat_settings();
  std::optional<std::string> reply =
      co_await ::qv::engine::answer_builtin_command(engine_, event, chat->actor, settings->modules, request, *tools);
  co_return reply;
}

void EngineChatHost::welcome_chatter(const Event&, const ChatterKind& kind) {
  first_chatter_ = kind.kind == ChatterKind::Kind::First;
}

asio::awaitable<void> engine_event_intake(WeakEngine weak, std::shared_ptr<ChatState> state,
                                          std::shared_ptr<FollowupState> followups,
                                          std::shared_ptr<IntakeServices> services) {
  if (!followups) followups = std::make_shared<FollowupState>();
  if (!services) services = std::make_shared<IntakeServices>();
  std::optional<EventReceiver> receiver;
  if (auto engine = weak.upgrade()) receiver = engine->take_event_receiver();
  if (!receiver) co_return;
  for (;;) {
    std::optional<Event> event = co_await receiver->recv();
    if (!event) co_return;
    auto engine = weak.upgrade();
    if (!engine) co_return;
    EngineChatHost host(std::move(*engine), state, followups, services);
    co_await ingest_event(host, std::move(*event));
  }
}

}  // namespace qv::engine
