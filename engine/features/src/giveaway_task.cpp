#include "qv/engine/features/giveaway_task.hpp"

#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/viewers/giveaway_spend.hpp"

namespace qv::engine {

namespace {
constexpr std::string_view kLogTarget = "quorvel_engine::giveaways";
}  // namespace

boost::asio::awaitable<void> refund_unfinished_giveaways(std::shared_ptr<store::Db> db) {
  auto job = [db = std::move(db)]() { return store::refund_giveaway_spend(*db, std::nullopt); };
  auto refunded = co_await run_blocking(std::move(job));
  if (!refunded) {
    log::warn(kLogTarget, "couldn't refund unfinished giveaway entries", {{"err", refunded.error().text()}});
  } else if (*refunded > 0) {
    log::info(kLogTarget, "refunded giveaway entries from an unfinished giveaway", {{"refunded", *refunded}});
  }
}

boost::asio::awaitable<bool> giveaway_tick(const GiveawayTaskDeps& deps) {
  co_await deps.pause(kGiveawayTick);
  std::optional<GiveawayViews> views;
  bool changed = false;
  {
    auto guard = co_await deps.slot->lock.lock();
    changed = std::exchange(deps.slot->state.changed, false);
    if (changed && deps.slot->state.current) {
      const auto& g = *deps.slot->state.current;
      views = GiveawayViews{g.view(), g.public_view()};
    }
  }
  // Published after the lock is released.
  if (changed && deps.publish_giveaway) deps.publish_giveaway(std::move(views));
  co_return changed;
}

boost::asio::awaitable<void> giveaway_task(GiveawayTaskDeps deps) {
  co_await refund_unfinished_giveaways(deps.db);
  for (;;) (void)co_await giveaway_tick(deps);
}

}  // namespace qv::engine
