#pragma once
// The giveaway task: at start it gives back the points spent on entries of a giveaway
// that never finished; then, every 250 ms, it turns the changes flagged since the last
// look into one giveaway frame. Runs on the runtime; the refund goes to the blocking pool.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include <boost/asio/awaitable.hpp>

#include "qv/core/engage/giveaway.hpp"
#include "qv/engine/features/task_pause.hpp"
#include "qv/rt/async_mutex.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::chrono::milliseconds kGiveawayTick{250};

// The current giveaway and whether it changed since the task last looked. The chat
// pipeline only sets `changed`; the routes publish their own frames.
struct GiveawayState {
  // Entrant keys already told they can't afford an entry; bounded.
  static constexpr std::size_t kToldBound = 100'000;
  std::optional<engage::Giveaway> current;
  bool changed = false;
  std::unordered_set<std::string> told;
};

// The engine's giveaway slot: `state` is read and written only while `lock` is held.
struct GiveawaySlot {
  rt::AsyncMutex lock;
  GiveawayState state;
};

// The two views of a giveaway frame: the full one and the public one without entrants.
struct GiveawayViews {
  engage::GiveawayView full;
  engage::GiveawayPublicView pub;
};

struct GiveawayTaskDeps {
  std::shared_ptr<store::Db> db;
  // Must outlive the task.
  GiveawaySlot* slot = nullptr;
  // Publishes the giveaway frame; none means "no giveaway".
  std::function<void(std::optional<GiveawayViews>)> publish_giveaway;
  TaskPause pause = timer_pause();
};

// The start-up refund of every recorded entry cost; logged, never fatal.
boost::asio::awaitable<void> refund_unfinished_giveaways(std::shared_ptr<store::Db> db);
// One look at the flag after the tick's pause; true when a frame was published.
boost::asio::awaitable<bool> giveaway_tick(const GiveawayTaskDeps& deps);
// The refund, then ticks forever.
boost::asio::awaitable<void> giveaway_task(GiveawayTaskDeps deps);

}  // namespace qv::engine
