#include "qv/engine/features/stream_labels.hpp"

#include <utility>
#include <variant>

#include "qv/core/labels/month_bounds.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine {

namespace {

struct Hydration {
  labels::Labels latest;
  labels::PeriodTally alltime;
  labels::PeriodTally month;
};

std::int64_t clamp_now(const Clock& clock) {
  const std::int64_t now = clock.now_ms();
  return now < 0 ? 0 : now;
}

}  // namespace

labels::HypeTrain& StreamLabels::state_for(HypeTrainSettings settings, std::int64_t now_ms) {
  auto [it, added] = trains.try_emplace(settings);
  if (added) {
    it->second.train_window_s = settings.train_window_s;
    it->second.train_step_s = settings.train_step_s;
    it->second.train_max_s = settings.train_max_s;
    it->second.train_threshold = settings.train_threshold;
  }
  (void)now_ms;  // a new train starts empty; time only matters once events arrive
  return it->second;
}

void StreamLabels::apply_event(const Event& event, std::int64_t now_ms) {
  latest.note_latest(event);
  session.count_event(event);
  alltime.count_event(event);
  for (auto it = monthly.begin(); it != monthly.end();) {
    const auto bounds = labels::month_bounds_ms(
        now_ms, it->first.zone ? std::optional<std::string_view>(*it->first.zone) : std::nullopt,
        it->first.offset_minutes);
    if (bounds.start_ms != it->second.start_ms || bounds.end_ms != it->second.end_ms) {
      it = monthly.erase(it);
      continue;
    }
    it->second.counts.count_event(event);
    ++it;
  }
  for (auto& [settings, train] : trains) train.on_event(event, now_ms);
}

boost::asio::awaitable<void> hydrate_stream_labels(StreamLabelsState& state, std::shared_ptr<store::Db> db,
                                                   const Clock& clock) {
  const std::int64_t now = clamp_now(clock);
  const auto month = labels::month_start_ms(now, 0);
  auto job = [db = std::move(db), month]() -> Result<Hydration, StoreError> {
    Hydration h;
    h.latest = QV_TRY(store::load_latest_labels(*db));
    h.alltime = QV_TRY(store::count_period(*db, kCountedLabelKinds, std::nullopt, std::nullopt));
    h.month = QV_TRY(store::count_period(*db, kCountedLabelKinds, month.start_ms, month.end_ms));
    return h;
  };
  auto read = co_await run_blocking(std::move(job));
  if (!read) {
    log::warn("quorvel_engine::labels", "couldn't hydrate local stream labels from store");
    co_return;
  }
  std::lock_guard lock(state.mutex);
  StreamLabels& l = state.labels;
  l.latest = std::move(read->latest);
  l.alltime = std::move(read->alltime);
  l.monthly[MonthZone{}] = MonthlyTally{month.start_ms, month.end_ms, std::move(read->month)};
  (void)l.state_for(HypeTrainSettings{}, now);
  l.hydrated = true;
}

boost::asio::awaitable<void> labels_on_event(StreamLabelsState& state, std::shared_ptr<store::Db> db, Event event,
                                             const Clock& clock, UpdateStreamLabels update) {
  bool was_hydrated = false;
  {
    std::lock_guard lock(state.mutex);
    was_hydrated = state.labels.hydrated;
  }
  if (!was_hydrated) co_await hydrate_stream_labels(state, db, clock);

  const std::int64_t now = clamp_now(clock);
  bool refresh_tip = false;
  {
    std::lock_guard lock(state.mutex);
    StreamLabels& l = state.labels;
    if (event.hidden) {
      // changes nothing, but is still passed on below
    } else if (was_hydrated) {
      l.apply_event(event, now);
      refresh_tip = std::holds_alternative<kinds::Reversal>(event.kind) && !l.latest.latest_tip;
    } else {
      // The store already counts this event in everything but the session.
      l.session.count_event(event);
      for (auto& [settings, train] : l.trains) train.on_event(event, now);
    }
  }

  if (refresh_tip) {
    auto job = [db]() { return store::load_latest_labels(*db); };
    auto read = co_await run_blocking(std::move(job));
    if (read) {
      std::lock_guard lock(state.mutex);
      state.labels.latest.latest_tip = std::move(read->latest_tip);
    }
  }
  if (update) co_await update(std::move(event));
}

}  // namespace qv::engine
