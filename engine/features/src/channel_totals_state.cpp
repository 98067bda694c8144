#include "qv/engine/features/channel_totals_state.hpp"

#include <string>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::channel_totals";

std::string_view metric_log_name(ChannelMetric m) {
  return m == ChannelMetric::Followers ? "Followers" : "PaidSubs";
}

}  // namespace

bool same_reading(const ChannelTotal& a, const ChannelTotal& b) {
  return a.rounded == b.rounded && a.since_connected == b.since_connected && a.value == b.value &&
         a.status == b.status && a.reason == b.reason;
}

void ChannelTotalsState::load(const std::vector<store::StoredChannelTotal>& rows) {
  std::lock_guard lock(mutex_);
  for (const auto& row : rows) totals_[TotalKey{row.platform, row.metric}] = row.total;
}

bool ChannelTotalsState::put(TotalKey key, ChannelTotal reading) {
  std::lock_guard lock(mutex_);
  auto it = totals_.find(key);
  const bool changed = it == totals_.end() || !same_reading(it->second, reading);
  totals_[key] = std::move(reading);
  return changed || unsaved_.contains(key);
}

std::optional<ChannelTotal> ChannelTotalsState::get(TotalKey key) const {
  std::lock_guard lock(mutex_);
  auto it = totals_.find(key);
  if (it == totals_.end()) return std::nullopt;
  return it->second;
}

std::map<TotalKey, ChannelTotal> ChannelTotalsState::totals() const {
  std::lock_guard lock(mutex_);
  return totals_;
}

bool ChannelTotalsState::is_unsaved(TotalKey key) const {
  std::lock_guard lock(mutex_);
  return unsaved_.contains(key);
}

void ChannelTotalsState::mark_saved(TotalKey key) {
  std::lock_guard lock(mutex_);
  unsaved_.erase(key);
}

bool ChannelTotalsState::mark_unsaved(TotalKey key) {
  std::lock_guard lock(mutex_);
  return unsaved_.insert(key).second;
}

boost::asio::awaitable<void> save_channel_total(ChannelTotalsState& state, std::shared_ptr<store::Db> db,
                                                TotalKey key, std::function<void()> notify_status_changed) {
  auto reading = state.get(key);
  if (!reading) {
    state.mark_saved(key);
    co_return;
  }
  auto job = [db = std::move(db), key, total = std::move(*reading)]() -> Result<void, StoreError> {
    return store::save_channel_total(*db, key.platform, key.metric, total);
  };
  auto saved = co_await run_blocking(std::move(job));
  if (saved) {
    state.mark_saved(key);
    co_return;
  }
  const std::string err = saved.error().text();
  log::warn(kLogTarget, "couldn't save a channel total; trying again",
            {{"err", err}, {"platform", platform_display_name(key.platform)}, {"metric", metric_log_name(key.metric)}});
  if (state.mark_unsaved(key) && notify_status_changed) notify_status_changed();
}

}  // namespace qv::engine
