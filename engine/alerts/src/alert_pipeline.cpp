#include "qv/engine/alerts/alert_pipeline.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "qv/core/alerts/alert_match.hpp"
#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/core/alerts/build_rendered_alert.hpp"
#include "qv/core/alerts/design_look.hpp"
#include "qv/core/engage/goal_rules.hpp"
#include "qv/core/engage/loyalty.hpp"
#include "qv/core/events/money_ops.hpp"
#include "qv/core/moderation/speech_policy.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/ulid.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kPipelineTarget = "quorvel_engine::pipeline";
constexpr std::string_view kLoyaltyTarget = "quorvel_engine::loyalty";

using Verdict = moderation::SpeechVerdict;

// Goal contributions and loyalty awards are kept once per platform and this key.
std::string contribution_key(const Event& event) { return event.source_id ? *event.source_id : event.id; }

bool is_tip(const Event& event) { return std::holds_alternative<kinds::Tip>(event.kind); }

// Why an event doesn't alert, before any rule is looked at; none when it may alert.
std::optional<std::string_view> no_alert_reason(const Event& event, bool test_alerts) {
  if (event.origin == EventOrigin::Backfill) {
    return is_tip(event) ? alert_notes::kUnconfirmedPayment : alert_notes::kBackfilled;
  }
  if (!alerts::can_alert(event)) {
    return is_tip(event) ? alert_notes::kUnconfirmedPayment : alert_notes::kNotAlertKind;
  }
  if (event.origin == EventOrigin::Test && !test_alerts) return alert_notes::kTestAlertsOff;
  return std::nullopt;
}

std::uint64_t wall_clock_ns() {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
  return ns.count() < 0 ? 0 : static_cast<std::uint64_t>(ns.count());
}

// The approval list shows what was paid, since the event itself may be gone by then.
std::optional<std::string> paid_amount_text(const Event& event) {
  if (const auto* tip = std::get_if<kinds::Tip>(&event.kind)) return format_money(tip->money);
  if (const auto* paid = std::get_if<kinds::PaidMessage>(&event.kind)) return format_money(paid->money);
  if (const auto* gift = std::get_if<kinds::PlatformGift>(&event.kind)) return alerts::format_cheer_amount(gift->value);
  return std::nullopt;
}

// Store jobs are built outside the awaiting coroutine: GCC 12 mishandles lambda
// temporaries that live across a co_await.
boost::asio::awaitable<Result<std::optional<bot::Goal>, EngineError>> count_goal(std::shared_ptr<store::Db> db,
                                                                                   std::string goal_id,
                                                                                   Platform platform, std::string key,
                                                                                   std::int64_t amount) {
  auto job = [db = std::move(db), goal_id = std::move(goal_id), platform, key = std::move(key), amount] {
    return store::count_contribution(*db, goal_id, platform, key, amount);
  };
  return run_blocking(std::move(job));
}

boost::asio::awaitable<Result<store::AwardResult, EngineError>> pay_bonus(std::shared_ptr<store::Db> db, Actor actor,
                                                                          Platform platform, std::string key,
                                                                          std::uint32_t points) {
  auto job = [db = std::move(db), actor = std::move(actor), platform, key = std::move(key),
              points]() -> Result<store::AwardResult, StoreError> {
    QV_TRY(store::touch_viewer(*db, actor, false));
    return store::award_points_once(*db, store::AwardKey{platform, key}, store::IdentityKey{actor.platform, *actor.id},
                                    points);
  };
  return run_blocking(std::move(job));
}

boost::asio::awaitable<Result<void, EngineError>> save_pending(std::shared_ptr<store::Db> db,
                                                               store::PendingSpeech item) {
  auto job = [db = std::move(db), item = std::move(item)] { return store::save_pending_speech(*db, item); };
  return run_blocking(std::move(job));
}

}  // namespace

std::string no_rule_note(const Event& event) {
  std::string kind(event_type_name(event_type(event.kind)));
  std::replace(kind.begin(), kind.end(), '_', ' ');
  return "No turned-on alert rule covers " + kind + " on " + std::string(platform_display_name(event.platform)) + ".";
}

std::optional<std::string> design_test_key(const Event& event) {
  if (event.origin != EventOrigin::Test || !event.source_id) return std::nullopt;
  std::string_view key = *event.source_id;
  key = key.substr(0, key.find('#'));
  if (key.size() < 12 || !key.starts_with("design-test-")) return std::nullopt;
  return std::string(key);
}

AlertPipeline::AlertPipeline(const Engine& engine, const Clock& clock, std::shared_ptr<AlertServices> services,
                             std::shared_ptr<AlertQueueService> queue)
    : db_(engine.db()),
      hub_(engine.frames()),
      clock_(clock),
      services_(services ? std::move(services) : std::make_shared<AlertServices>()),
      queue_(std::move(queue)),
      config_(engine.state().config) {}

std::vector<alerts::AlertRule> AlertPipeline::alert_rules() const { return config_.read()->bot.alert_rules; }

std::optional<AlertOutcome> AlertPipeline::alert_outcome(std::string_view event_id) const {
  return outcomes_.lock()->find(event_id);
}

boost::asio::awaitable<void> AlertPipeline::alerts_on_event(Event event) {
  AlertOutcome outcome;

  if (event.origin == EventOrigin::Live) {
    services_->record_tally(event);
    co_await count_goals(event);
    co_await pay_loyalty(event);
    co_await services_->labels_on_event(event);
  }

  std::vector<alerts::AlertRule> rules;
  bool test_alerts = false;
  bool panic = false;
  Verdict decision;
  {
    const auto config = config_.read();
    rules = config->bot.alert_rules;
    test_alerts = config->bot.settings.test_alerts;
    panic = config->panic_active;
    decision = moderation::judge_alert_speech(config->bot.tts, config->bot.filters, event);
  }
  if (panic) decision = Verdict::skip(std::string(alert_notes::kPanicSkip));

  if (auto reason = no_alert_reason(event, test_alerts)) {
    outcome.reasons.emplace_back(*reason);
  } else {
    std::uint64_t random = alerts::seed_alert_random(wall_clock_ns());
    const std::optional<alerts::AlertMatch> match = alerts::find_alert_rule(rules, event, random);
    if (!match) {
      outcome.reasons.push_back(no_rule_note(event));
    } else {
      alerts::RenderedAlert alert =
          alerts::build_rendered_alert(new_ulid(LetterCase::Lower), *match->rule, *match->variation, event);

      std::optional<designs::Design> design;
      if (auto key = design_test_key(event)) {
        design = services_->take_test_alert_looks(*key);
      } else {
        design = config_.read()->active_alert_design;
      }
      if (design) {
        if (auto look = alerts::look_for(design->content, event)) {
          alerts::render_alert_text(alert, *design, look->key, *look->variation, event);
          if (decision.outcome != Verdict::Outcome::Skip &&
              !alerts::look_reads_aloud(look->variation->look.tts, event)) {
            decision = Verdict::skip(std::string(alert_notes::kDesignSilent));
          }
        }
      }

      if (decision.outcome == Verdict::Outcome::Speak) {
        alert.tts_text = decision.text;
      } else {
        alert.tts_text.reset();
      }
      const std::int32_t priority = event.origin == EventOrigin::Test ? 0 : match->variation->priority;
      co_await queue_->enqueue_alert(std::move(alert), priority, match->rule->interrupt);
      outcome.alerted = true;
    }
  }

  if (decision.outcome == Verdict::Outcome::Hold) {
    co_await park_for_approval(event, std::move(decision.text));
    outcome.reasons.emplace_back(alert_notes::kWaitingApproval);
  }

  outcomes_.lock()->record(event.id, std::move(outcome));
}

boost::asio::awaitable<void> AlertPipeline::count_goals(const Event& event) {
  const std::vector<bot::Goal> goals = config_.read()->bot.goals;
  bool moved = false;
  for (const bot::Goal& goal : goals) {
    const std::int64_t amount = engage::contribution(goal, event);
    if (amount == 0) continue;
    auto counted = co_await count_goal(db_, goal.id, event.platform, contribution_key(event), amount);
    if (!counted) {
      log::error(kPipelineTarget, "couldn't count a goal", {{"err", counted.error().text()}});
      continue;
    }
    if (!*counted) continue;
    {
      auto config = config_.write();
      auto& live = config->bot.goals;
      auto it = std::find_if(live.begin(), live.end(), [&](const bot::Goal& g) { return g.id == goal.id; });
      if (it != live.end()) *it = **counted;
    }
    moved = true;
  }
  if (moved) publish_goals(event.seq);
}

void AlertPipeline::publish_goals(std::uint64_t seq) {
  json::Array views;
  {
    const auto config = config_.read();
    views.reserve(config->bot.goals.size());
    for (const bot::Goal& g : config->bot.goals) views.push_back(json::to_value(engage::goal_view(g)));
  }
  json::Value list(std::move(views));
  json::Value data;
  data.set("goals", list);
  hub_.publish(frame_state(target::All{}, seq, data));
  hub_.publish_text(frame(std::nullopt, "goals", list));
}

boost::asio::awaitable<void> AlertPipeline::pay_loyalty(const Event& event) {
  const bot::LoyaltyConfig config = config_.read()->bot.loyalty;
  engage::LoyaltyBonus bonus = engage::bonus_for(config, event);
  if (!bonus.viewer || bonus.points == 0 || !bonus.viewer->id) co_return;
  auto paid = co_await pay_bonus(db_, std::move(*bonus.viewer), event.platform, contribution_key(event), bonus.points);
  if (!paid) log::warn(kLoyaltyTarget, "couldn't pay a loyalty bonus", {{"err", paid.error().text()}});
}

boost::asio::awaitable<void> AlertPipeline::park_for_approval(const Event& event, std::string text) {
  store::PendingSpeech item;
  item.id = new_ulid(LetterCase::Lower);
  item.event_id = event.id;
  item.text = std::move(text);
  item.created_at = clock_.now_ms();
  item.platform = std::string(platform_name(event.platform));
  if (const Actor* actor = event_actor(event.kind)) item.name = actor->display_name;
  item.amount = paid_amount_text(event);
  // The list is published either way; a lost row just doesn't show in it.
  (void)co_await save_pending(db_, std::move(item));
  co_await services_->publish_tts_pending();
}

}  // namespace qv::engine
