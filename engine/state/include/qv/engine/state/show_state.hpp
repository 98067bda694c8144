#pragma once
// The one show at a time: its stage machine, the checks that refuse a second start,
// the guards that undo a half-done start or end, and the countdown view.
// ShowCell is the engine's show mutex with the state behind it; any thread. The lock
// is held only for a few reads and writes, never across a wait or a task abort.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "qv/core/show/show_run.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::engine {

enum class ShowStage : std::uint8_t { Idle, Starting, Ready, Countdown, Live, Ended };

struct ShowState {
  // The generation of a go-live transition in progress.
  std::optional<std::uint64_t> going_live;
  // The current or last run.
  std::optional<show::ShowRun> run;
  // Meaningful only in Countdown.
  std::chrono::seconds countdown_length{0};
  std::optional<std::chrono::steady_clock::time_point> countdown_started;
  // Raised by every transition that supersedes earlier holders; a task or guard acts
  // only while the value it set is still current.
  std::uint64_t generation = 0;
  // The delayed stop-streaming step's own token.
  std::uint64_t stop_generation = 0;
  // Aborts the task the show owns (the delayed stop-streaming step); empty when none.
  std::function<void()> task;
  // The end's steps are running.
  bool ending = false;
  // The delayed stop-streaming step is waiting.
  bool stop_pending = false;
  // This run streams.
  bool run_streams = false;
  ShowStage stage = ShowStage::Idle;
};

// Why a new show cannot start now (a Conflict), or none. The state is already locked.
[[nodiscard]] std::optional<EngineError> show_start_blocker(const ShowState& state);

// {"countdown_ends_at": ms or null} of the given run (null without a run or countdown).
[[nodiscard]] json::Value show_countdown_view(const std::optional<show::ShowRun>& run);

class ShowCell {
 public:
  // Runs `f` on the state under the lock; for short in-memory steps only.
  template <class F>
  decltype(auto) with(F&& f) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(f)(state_);
  }

  [[nodiscard]] std::optional<EngineError> check_can_start() const;
  [[nodiscard]] bool is_current_run(std::uint64_t generation) const;
  // A copy of the current or last run.
  [[nodiscard]] std::optional<show::ShowRun> run() const;

  // The start's take-over, checked and taken in one lock hold: stage Starting, a new
  // generation (returned), the owned task aborted. `run_streams` is the start's stream choice.
  [[nodiscard]] Result<std::uint64_t, EngineError> take_for_start(bool run_streams);
  // The end's take-over: stage Ended with its steps running; a new generation (returned).
  [[nodiscard]] Result<std::uint64_t, EngineError> take_for_end();

  // The start guard's cleanup: frees a show still Starting under this generation.
  void clear_starting(std::uint64_t generation);
  // The end guard's cleanup: ends a still-running end of this generation.
  void finish_run(std::uint64_t generation);

 private:
  mutable std::mutex mutex_;
  ShowState state_;
};

// Held by the show runner while it starts (or ends) a show: dropped without being
// disarmed, it runs the cleanup, so a start or end that stopped half-way frees the show.
template <void (ShowCell::*Cleanup)(std::uint64_t)>
class ShowGuard {
 public:
  ShowGuard(ShowCell& cell, std::uint64_t generation) : cell_(&cell), generation_(generation) {}
  ShowGuard(const ShowGuard&) = delete;
  ShowGuard& operator=(const ShowGuard&) = delete;
  ~ShowGuard() {
    if (!disarmed_) (cell_->*Cleanup)(generation_);
  }
  void disarm() { disarmed_ = true; }
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

 private:
  ShowCell* cell_;
  std::uint64_t generation_;
  bool disarmed_ = false;
};
using ShowStartGuard = ShowGuard<&ShowCell::clear_starting>;
using ShowEndGuard = ShowGuard<&ShowCell::finish_run>;

}  // namespace qv::engine
