#pragma once
// The running state of the stream labels (latest supporters; session, all-time and
// monthly counts; hype trains), filled once from the stored events and then fed each
// new event. The state's mutex is held only for in-memory steps; store reads run on the
// blocking pool without it.
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/core/labels/hype_train.hpp"
#include "qv/core/labels/latest_labels.hpp"
#include "qv/core/labels/period_tally.hpp"
#include "qv/store/db.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

// The event kinds the counters read, in this order; reversals are always read with them.
inline const std::vector<std::string> kCountedLabelKinds = {"follow",       "subscription",  "gift_batch", "tip",
                                                            "paid_message", "platform_gift", "raid"};

struct HypeTrainSettings {
  std::uint32_t train_window_s = 120;
  std::uint32_t train_step_s = 15;
  std::uint32_t train_max_s = 300;
  std::uint32_t train_threshold = 3;
  friend auto operator<=>(const HypeTrainSettings&, const HypeTrainSettings&) = default;
};

struct MonthZone {
  std::optional<std::string> zone;
  std::int32_t offset_minutes = 0;
  friend auto operator<=>(const MonthZone&, const MonthZone&) = default;
};

struct MonthlyTally {
  std::int64_t start_ms = 0;
  std::int64_t end_ms = 0;  // the next month's start
  labels::PeriodTally counts;
};

struct StreamLabels {
  labels::Labels latest;
  labels::PeriodTally session;
  labels::PeriodTally alltime;
  std::map<MonthZone, MonthlyTally> monthly;
  std::map<HypeTrainSettings, labels::HypeTrain> trains;
  bool hydrated = false;

  // The running train for these settings, created when missing.
  labels::HypeTrain& state_for(HypeTrainSettings settings, std::int64_t now_ms);
  // One stored, not hidden event into every figure; a monthly entry whose month is
  // over is dropped rather than counted.
  void apply_event(const Event& event, std::int64_t now_ms);
};

// The engine's labels field: `labels` only under `mutex`.
struct StreamLabelsState {
  std::mutex mutex;
  StreamLabels labels;
};

// Publishes the labels an event changed (the label-values code).
using UpdateStreamLabels = std::function<boost::asio::awaitable<void>(Event)>;

// Fills latest, all-time and this UTC month from the store, once it succeeds; a failed
// read is logged and leaves everything as it was. `state` and `clock` must outlive it.
boost::asio::awaitable<void> hydrate_stream_labels(StreamLabelsState& state, std::shared_ptr<store::Db> db,
                                                   const Clock& clock);

// Feeds one already stored event: hydrates first while that never succeeded (the store
// then counts the event), counts it, refreshes a reversed latest tip from the store, and
// always ends with `update`.
boost::asio::awaitable<void> labels_on_event(StreamLabelsState& state, std::shared_ptr<store::Db> db, Event event,
                                             const Clock& clock, UpdateStreamLabels update);

}  // namespace qv::engine
