#include "qv/engine/chat/chat_pipeline.hpp"

#include <algorithm>
#include <limits>
#include <variant>

#include "chat_steps.hpp"
#include "qv/core/chat/reply_text.hpp"
#include "qv/core/engage/ban_list_rules.hpp"
#include "qv/core/labels/count_text.hpp"
#include "qv/core/moderation/chat_filter.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/db.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/viewers/giveaway_spend.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using namespace chat_steps;

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

std::optional<ChatterKind> classify(const Event& event, const std::optional<store::ChatterSeen>& seen,
                                    const bot::WelcomeConfig& welcome, std::int64_t now_ms) {
  if (event.origin != EventOrigin::Live || !seen) return std::nullopt;
  if (seen->first_message) return ChatterKind{ChatterKind::Kind::First, 0};
  if (!seen->last_message_at || !welcome.returning_badge) return std::nullopt;
  const std::int64_t span = std::max<std::int64_t>(0, now_ms - *seen->last_message_at) / kDayMs;
  const auto days = static_cast<std::uint32_t>(std::min<std::int64_t>(span, std::numeric_limits<std::uint32_t>::max()));
  if (days < welcome.returning_days) return std::nullopt;
  return ChatterKind{ChatterKind::Kind::Returning, days};
}

std::uint64_t emote_count(const Content& content) {
  return static_cast<std::uint64_t>(std::ranges::count_if(
      content.fragments, [](const Fragment& f) { return std::holds_alternative<EmoteFragment>(f); }));
}

struct Judgement {
  bool banned = false;
  moderation::FilterVerdict verdict;
  bool bot_enabled = false;
};

Judgement judge(const ChatSettings& settings, const Actor& sender, const Content& content) {
  Judgement j;
  if (settings.auto_ban_on_sight) j.banned = engage::ban_list_find(settings.ban_list, sender) != nullptr;
  j.verdict = moderation::judge_message(settings.filter, sender.roles, content.text, emote_count(content));
  const bool new_account = (sender.roles & roles::FIRST_TIME) != 0;
  const bool exempt = (sender.roles & settings.filter.exempt_roles) != 0;
  if (settings.panic_active && new_account && !exempt && settings.panic.hold_new_accounts && !j.verdict.action) {
    j.verdict.action = bot::FilterAction::Hold;
    j.verdict.reason = std::string(kPanicHoldReason);
  }
  j.bot_enabled = settings.bot_enabled;
  return j;
}

std::string_view vote_refusal_name(engage::VoteOutcome outcome) {
  switch (outcome) {
    case engage::VoteOutcome::Closed: return "Ended";
    case engage::VoteOutcome::NoSuchOption: return "NoSuchOption";
    case engage::VoteOutcome::TooManyVoters: return "Full";
    default: return "";
  }
}

bool starts_with_bang(std::string_view text) {
  return trim_start_unicode_ws(text).starts_with('!');
}

// Carries out the verdict; none when the message passes.
asio::awaitable<std::optional<ChatOutcome>> moderate(ChatHost& host, const Event& event, const Actor& sender,
                                                     const Judgement& j) {
  const std::string message_id = event.source_id.value_or("");
  const Platform platform = event.platform;
  if (j.banned) {
    if (sender.id) {
      if (auto connector = host.connector(platform)) {
        co_await ban_action(std::move(connector), *sender.id, std::string(kBanListReason),
                            "ban someone on your ban list");
      }
    }
    host.hide_message(platform, message_id);
    co_return ChatOutcome::removed();
  }
  if (!j.verdict.action) co_return std::nullopt;
  switch (*j.verdict.action) {
    case bot::FilterAction::Delete:
      host.hide_message(platform, message_id);
      if (!message_id.empty()) {
        if (auto connector = host.connector(platform)) co_await delete_action(std::move(connector), message_id);
      }
      co_return ChatOutcome::removed();
    case bot::FilterAction::Timeout:
      host.hide_message(platform, message_id);
      if (sender.id) {
        auto db = host.db();
        std::string user_id = *sender.id;
        auto counted_job = [db, platform, user_id] { return store::count_timeout(*db, platform, user_id); };
        auto counted = co_await rt::run_blocking(std::move(counted_job));
        if (!counted) {
          log::warn(kLogTarget, "couldn't count a timeout", {{"err", counted.error().text()}});
        } else if (!*counted) {
          log::warn(kLogTarget, "couldn't count a timeout", {{"err", counted->error().text()}});
        }
        if (auto connector = host.connector(platform)) {
          co_await timeout_action(std::move(connector), user_id, j.verdict.seconds, j.verdict.reason);
        }
      }
      co_return ChatOutcome::removed();
    case bot::FilterAction::Ban:
      host.hide_message(platform, message_id);
      if (sender.id) {
        if (auto connector = host.connector(platform)) {
          co_await ban_action(std::move(connector), *sender.id, j.verdict.reason, "ban someone");
        }
      }
      co_return ChatOutcome::removed();
    case bot::FilterAction::Hold: {
      if (!message_id.empty()) host.remember_hidden_message(platform, message_id);
      auto db = host.db();
      std::string event_id = event.id;
      auto held_job = [db, event_id] { return store::hold_event(*db, event_id); };
      auto held = co_await rt::run_blocking(std::move(held_job));
      if (!held) {
        log::error(kLogTarget, "couldn't hold a message", {{"err", held.error().text()}});
      } else if (!*held) {
        log::error(kLogTarget, "couldn't hold a message", {{"err", held->error().text()}});
      }
      co_return ChatOutcome::held(j.verdict.reason);
    }
  }
  co_return std::nullopt;
}

}  // namespace

asio::awaitable<ChatOutcome> chat_message_pipeline(ChatHost& host, const Event& event, IntakeState& intake) {
  return chat_message_steps(host, event, intake, std::nullopt);
}

namespace chat_steps {

asio::awaitable<ChatOutcome> chat_message_steps(ChatHost& host, const Event& event, IntakeState& intake,
                                                std::optional<NotedChatter> noted) {
  const auto* chat = std::get_if<kinds::ChatMessage>(&event.kind);
  if (chat == nullptr) co_return ChatOutcome::pass();
  const Actor& sender = chat->actor;
  const bool live = event.origin == EventOrigin::Live;
  const bool own_channel = !event.channel.has_value();

  // A failed look-up only loses the welcome and the viewer-id voter key.
  std::optional<store::ChatterSeen> seen;
  if (noted) {
    seen = std::move(noted->seen);
  } else {
    auto db = host.db();
    Actor actor = sender;
    auto noted_job = [db, actor] { return store::note_chatter(*db, actor); };
    auto noted = co_await rt::run_blocking(std::move(noted_job));
    if (noted && *noted) seen = **noted;
  }

  auto settings = host.chat_settings();
  const std::int64_t now = host.now_ms();
  intake.chatter = classify(event, seen, settings->welcome, now);
  if (live) host.note_session(event);

  const Judgement j = judge(*settings, sender, chat->content);
  std::optional<ChatOutcome> verdict = co_await moderate(host, event, sender, j);
  if (verdict) co_return std::move(*verdict);

  host.note_loyalty_chatter(event);
  host.offer_smart_moderation(event);
  if (intake.chatter) host.welcome_chatter(event, *intake.chatter);

  if (sender.id) {
    std::string key = seen ? "viewer:" + std::to_string(seen->viewer_id)
                           : std::string(platform_name(event.platform)) + ":" + *sender.id;
    auto state = host.chat_state();
    if (auto outcome = count_chat_vote(*state, event, chat->content.text, key, host.now_ms())) {
      if (auto name = vote_refusal_name(*outcome); !name.empty()) {
        log::debug(kLogTarget, "vote not counted", {{"refused", name}});
      }
    }
    if (live && own_channel) co_await enter_giveaway(host, event, sender, std::move(key));
  }

  const bool bot_platform =
      event.platform == Platform::Twitch || event.platform == Platform::YouTube || event.platform == Platform::Kick;
  const bool answers = j.bot_enabled && live && own_channel && bot_platform;
  if (!answers) co_return ChatOutcome::pass();
  if (starts_with_bang(chat->content.text)) {
    co_await route_chat_command(host, event, sender, chat->content.text);
  } else {
    co_await run_auto_replies(host, event);
  }
  co_return ChatOutcome::pass();
}

const kinds::ChatMessage& chat_of(const Event& event) { return std::get<kinds::ChatMessage>(event.kind); }

bool is_mod(const Actor& sender) { return (sender.roles & (roles::BROADCASTER | roles::MODERATOR)) != 0; }

std::string sender_key(Platform platform, const Actor& sender) {
  return std::string(platform_name(platform)) + ":" + (sender.id ? *sender.id : sender.display_name);
}

std::optional<engage::VoteOutcome> count_chat_vote(ChatState& state, const Event& event, std::string_view text,
                                                   const std::string& key, std::int64_t now_ms) {
  if (event.origin != EventOrigin::Live || event.channel) return std::nullopt;
  const auto option = engage::parse_vote_command(text);
  if (!option) return std::nullopt;
  std::lock_guard lock(state.polls.mutex);
  auto& poll = state.polls.poll;
  if (!poll) return std::nullopt;
  if (!poll->platforms.empty() && !poll->chat_vote_platforms().contains(event.platform)) return std::nullopt;
  const auto outcome = poll->vote(key, *option, now_ms);
  if (outcome == engage::VoteOutcome::New || outcome == engage::VoteOutcome::Changed) state.polls.dirty = true;
  return outcome;
}

asio::awaitable<void> enter_giveaway(ChatHost& host, const Event& event, const Actor& sender, std::string key) {
  auto& slot = host.giveaway();
  auto guard = co_await slot.lock.lock();
  const std::string& text = chat_of(event).content.text;
  if (!slot.state.current || !slot.state.current->is_entry_message(text)) co_return;
  if (!slot.state.current->can_enter(key, sender)) co_return;
  if (!sender.id) co_return;
  const std::string giveaway_id = slot.state.current->id;
  const std::int64_t cost = slot.state.current->cost;
  const std::string points_name = host.chat_settings()->loyalty.name;

  if (cost >= 1) {
    auto db = host.db();
    const Platform platform = event.platform;
    std::string user_id = *sender.id;
    auto spent_job = [db, giveaway_id, platform, user_id, cost] {
      return store::spend_on_giveaway(*db, giveaway_id, platform, user_id, cost);
    };
    auto spent = co_await rt::run_blocking(std::move(spent_job));
    if (!spent || !*spent) co_return;
    const store::PointsChange change = **spent;
    if (change.outcome == store::PointsOutcome::NotEnough) {
      if (slot.state.told.size() >= GiveawayState::kToldBound) co_return;
      if (!slot.state.told.insert(key).second) co_return;
      std::string reply = "@" + sender.display_name + ", entering costs " + labels::format_count(cost, points_name) +
                          " and you have " + labels::format_count(change.balance, points_name) + ".";
      co_await reply_in_chat(host, event, chat::sanitize_chat_reply(reply), "answer a giveaway entry");
      co_return;
    }
    if (change.outcome == store::PointsOutcome::OverLimit) co_return;
  }
  if (!slot.state.current || slot.state.current->id != giveaway_id) co_return;
  if (slot.state.current->enter(key, sender, static_cast<std::uint64_t>(std::max<std::int64_t>(cost, 0)))) {
    slot.state.changed = true;
  }
}

}  // namespace chat_steps
}  // namespace qv::engine

namespace qv::engine {
GiveawaySlot& ChatHost::giveaway() { return chat_state()->giveaway; }
}  // namespace qv::engine
