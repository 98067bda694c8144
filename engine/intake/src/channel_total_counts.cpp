#include "qv/engine/intake/channel_total_counts.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "qv/core/health/channel_total_values.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

bool platform_counts(Platform platform, ChannelMetric metric) {
  switch (platform) {
    case Platform::Twitch:
    case Platform::Kick:
      return true;
    case Platform::YouTube:
      return metric == ChannelMetric::Followers;
    default:
      return false;
  }
}

std::optional<TotalCountUp> classify(const Event& event) {
  const auto up = [&](ChannelMetric metric, std::uint64_t n) {
    return TotalCountUp{TotalKey{event.platform, metric}, n};
  };
  if (std::holds_alternative<kinds::Follow>(event.kind)) return up(ChannelMetric::Followers, 1);
  if (const auto* batch = std::get_if<kinds::GiftBatch>(&event.kind)) return up(ChannelMetric::PaidSubs, batch->count);
  if (const auto* sub = std::get_if<kinds::Subscription>(&event.kind)) {
    // Only a first, self-paid month adds a subscriber; gifted ones count with their batch.
    if (!sub->gifted_by && sub->months < 2) return up(ChannelMetric::PaidSubs, 1);
  }
  return std::nullopt;
}

// The total after the count, or none when it stays as it is.
std::optional<ChannelTotal> counted(const std::optional<ChannelTotal>& known, const TotalCountUp& up, bool connected,
                                    std::int64_t now) {
  if (known) {
    if (known->rounded) return std::nullopt;
    return health::channel_total_add_seen(*known, up.count, now);
  }
  if (up.key.platform != Platform::Kick || up.key.metric != ChannelMetric::Followers || !connected) {
    return std::nullopt;
  }
  ChannelTotal fresh;
  fresh.value = up.count;
  fresh.since_connected = true;
  fresh.updated_at = now;
  return fresh;
}

}  // namespace

std::optional<TotalCountUp> total_count_up(const Event& event) {
  if (event.origin != EventOrigin::Live) return std::nullopt;
  auto up = classify(event);
  if (!up || !platform_counts(up->key.platform, up->key.metric)) return std::nullopt;
  return up;
}

asio::awaitable<void> count_channel_totals(FollowupContext context, Event event) {
  const auto up = total_count_up(event);
  if (!up) co_return;
  const std::int64_t now = event.received_at;
  const bool connected = context.engine.connector(event.platform) != nullptr;
  ChannelTotalsState& totals = context.engine.state().channel_totals;
  auto guard = co_await context.state->totals_lock.lock();
  bool due = false;
  if (auto next = counted(totals.get(up->key), *up, connected, now)) {
    due = totals.put(up->key, std::move(*next));
  } else {
    due = totals.is_unsaved(up->key);
  }
  if (!due) co_return;
  // Named first: GCC 12 mishandles temporaries handed to an awaited coroutine.
  Engine engine = context.engine;
  std::shared_ptr<store::Db> db = engine.db();
  std::function<void()> notify = [engine] { engine.notify_status_changed(); };
  co_await save_channel_total(totals, db, up->key, notify);
  context.services->publish_channel_totals();
}

}  // namespace qv::engine
