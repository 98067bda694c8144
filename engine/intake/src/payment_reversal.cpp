#include "qv/engine/intake/payment_reversal.hpp"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "qv/core/bot/goal.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/log.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::pipeline";

struct Reversed {
  std::optional<Event> payment;
  std::vector<bot::Goal> goals;
};

Result<Reversed, StoreError> reverse_in_store(store::Db& db, Platform platform, const std::string& source_id) {
  Reversed out;
  auto id = QV_TRY(store::find_event_id(db, platform, source_id));
  if (id) out.payment = QV_TRY(store::event_by_id(db, *id));
  out.goals = QV_TRY(store::reverse_contributions(db, platform, source_id));
  return out;
}

struct PaymentShare {
  const Actor* actor = nullptr;
  const Money* money = nullptr;
};

std::optional<PaymentShare> payment_share(const Event& event) {
  if (const auto* tip = std::get_if<kinds::Tip>(&event.kind)) return PaymentShare{&tip->actor, &tip->money};
  if (const auto* paid = std::get_if<kinds::PaidMessage>(&event.kind)) return PaymentShare{&paid->actor, &paid->money};
  return std::nullopt;
}

void replace_goals(const Engine& engine, const std::vector<bot::Goal>& changed) {
  auto config = engine.write_pipeline_state();
  for (const bot::Goal& goal : changed) {
    for (bot::Goal& kept : config->bot.goals) {
      if (kept.id == goal.id) kept = goal;
    }
  }
}

// Takes the payment out of this session's supporters and credits once; true when the
// credits changed.
bool take_back_from_session(const FollowupContext& context, const Event& payment, const PaymentShare& share) {
  bool credits_changed = false;
  {
    auto config = context.engine.write_pipeline_state();
    const auto& started = config->session.started_at;
    if (started && payment.occurred_at < *started) return false;
    if (!context.state->first_reversal(payment.id)) return false;
    if (payment.origin == EventOrigin::Live) {
      credits_changed = config->session.credits.reverse_tip(payment.platform, *share.actor, *share.money);
    }
  }
  context.services->take_back_support(share.actor->display_name, *share.money);
  return credits_changed;
}

}  // namespace

std::string_view reversal_reason_text(ReversalReason reason) {
  switch (reason) {
    case ReversalReason::Refund:
      return "A refund";
    case ReversalReason::Chargeback:
      return "A chargeback";
    case ReversalReason::Cancelled:
      return "A cancelled payment";
  }
  return "A refund";
}

asio::awaitable<bool> admit_tip(Engine engine, Event tip) {
  if (!tip.source_id) co_return true;
  const std::string reference = *tip.source_id;
  auto lookup = [reference](store::Db& db) -> Result<bool, StoreError> {
    auto refund = QV_TRY(store::find_event_id(db, Platform::Tips, "refund#" + reference));
    if (refund) return true;
    auto dispute = QV_TRY(store::find_event_id(db, Platform::Tips, "dispute#" + reference));
    return dispute.has_value();
  };
  auto found = co_await engine.with_db(std::move(lookup));
  if (!found || !*found) co_return true;
  log::info(kLogTarget, "a tip arrived after its refund; not alerting", {{"source", reference}});
  co_return false;
}

asio::awaitable<void> reverse_payment(FollowupContext context, Event reversal) {
  const auto* taken = std::get_if<kinds::Reversal>(&reversal.kind);
  if (taken == nullptr) co_return;
  auto job = [platform = reversal.platform, source = taken->original_source_id](store::Db& db) {
    return reverse_in_store(db, platform, source);
  };
  auto reversed = co_await context.engine.with_db(std::move(job));
  if (!reversed) {
    log::error(kLogTarget, "couldn't reverse goal contributions", {{"err", reversed.error().text()}});
  } else {
    const bool goals_changed = !reversed->goals.empty();
    if (goals_changed) {
      replace_goals(context.engine, reversed->goals);
      context.services->publish_goals(context.engine.next_seq());
    }
    if (reversed->payment) {
      if (auto share = payment_share(*reversed->payment)) {
        if (take_back_from_session(context, *reversed->payment, *share)) context.services->publish_credits();
      }
      Notice notice;
      notice.key = std::string(kTipReversalKey);
      notice.level = NoticeLevel::Warn;
      notice.message = std::string(reversal_reason_text(taken->reason)) + " took a tip back";
      if (goals_changed) notice.detail = std::string(kGoalsUpdatedDetail);
      context.engine.broadcast(frame_notice(notice));
    }
  }
  co_await context.services->labels_on_event(std::move(reversal));
}

}  // namespace qv::engine
