#pragma once
// The channel totals the engine shows: the last reading of each (platform, metric) and
// the keys whose last save failed. One mutex guards both and is held only for map and
// set steps, never across the store write. Any thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/platform.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

using ChannelMetric = store::TotalMetric;
using store::ChannelTotal;

struct TotalKey {
  Platform platform = Platform::Twitch;
  ChannelMetric metric = ChannelMetric::Followers;
  friend auto operator<=>(const TotalKey&, const TotalKey&) = default;
};

// Two readings agree in everything but `updated_at`, so a reading that only moved in
// time is not saved again.
[[nodiscard]] bool same_reading(const ChannelTotal& a, const ChannelTotal& b);

class ChannelTotalsState {
 public:
  // The stored rows, read at start.
  void load(const std::vector<store::StoredChannelTotal>& rows);

  // Replaces the key's reading; true when a save is due: the reading changed (or there
  // was none), or the key's last save failed.
  [[nodiscard]] bool put(TotalKey key, ChannelTotal reading);

  [[nodiscard]] std::optional<ChannelTotal> get(TotalKey key) const;
  [[nodiscard]] std::map<TotalKey, ChannelTotal> totals() const;
  [[nodiscard]] bool is_unsaved(TotalKey key) const;

  // Bookkeeping of save_channel_total. mark_unsaved is true when the key was not
  // marked before.
  void mark_saved(TotalKey key);
  bool mark_unsaved(TotalKey key);

 private:
  mutable std::mutex mutex_;
  std::map<TotalKey, ChannelTotal> totals_;
  std::set<TotalKey> unsaved_;
};

// Writes the key's current reading to the store, or marks it unsaved when the write
// fails (logged each time; `notify_status_changed` runs only when the key becomes
// unsaved). A key without a reading writes nothing and is no longer unsaved. Await on
// the runtime; `state` must outlive the call.
boost::asio::awaitable<void> save_channel_total(ChannelTotalsState& state, std::shared_ptr<store::Db> db,
                                                TotalKey key, std::function<void()> notify_status_changed);

}  // namespace qv::engine
