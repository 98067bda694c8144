#include "qv/engine/state/show_state.hpp"

#include <utility>

namespace qv::engine {
namespace {

constexpr std::string_view kAlreadyRunning = "A show is already running. End it first, or cancel the countdown.";
constexpr std::string_view kEnding = "The show is ending. Wait a moment and try again.";
constexpr std::string_view kAlreadyEnding = "The show is already ending.";

EngineError conflict(std::string_view message) { return EngineError::Conflict{std::string(message)}; }

// Aborting may wake the task; never do it under the show lock.
void abort_outside_lock(std::function<void()> task) {
  if (task) task();
}

}  // namespace

std::optional<EngineError> show_start_blocker(const ShowState& state) {
  switch (state.stage) {
    case ShowStage::Starting:
    case ShowStage::Ready:
    case ShowStage::Countdown:
    case ShowStage::Live:
      return conflict(kAlreadyRunning);
    case ShowStage::Idle:
    case ShowStage::Ended:
      break;
  }
  if (state.ending) return conflict(kEnding);
  return std::nullopt;
}

json::Value show_countdown_view(const std::optional<show::ShowRun>& run) {
  json::Value view;
  if (run && run->countdown_ends_at) {
    view.set("countdown_ends_at", *run->countdown_ends_at);
  } else {
    view.set("countdown_ends_at", nullptr);
  }
  return view;
}

std::optional<EngineError> ShowCell::check_can_start() const {
  std::lock_guard lock(mutex_);
  return show_start_blocker(state_);
}

bool ShowCell::is_current_run(std::uint64_t generation) const {
  std::lock_guard lock(mutex_);
  return state_.generation == generation;
}

std::optional<show::ShowRun> ShowCell::run() const {
  std::lock_guard lock(mutex_);
  return state_.run;
}

Result<std::uint64_t, EngineError> ShowCell::take_for_start(bool run_streams) {
  std::function<void()> task;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (auto blocker = show_start_blocker(state_)) return fail(std::move(*blocker));
    task = std::exchange(state_.task, nullptr);
    state_.stop_pending = false;
    generation = ++state_.generation;
    state_.countdown_started.reset();
    state_.going_live.reset();
    state_.run_streams = run_streams;
    state_.stage = ShowStage::Starting;
  }
  abort_outside_lock(std::move(task));
  return generation;
}

Result<std::uint64_t, EngineError> ShowCell::take_for_end() {
  std::function<void()> task;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (state_.ending) return fail(conflict(kAlreadyEnding));
    task = std::exchange(state_.task, nullptr);
    generation = ++state_.generation;
    state_.countdown_started.reset();
    state_.going_live.reset();
    state_.ending = true;
    state_.stop_pending = false;
    state_.stage = ShowStage::Ended;
  }
  abort_outside_lock(std::move(task));
  return generation;
}

void ShowCell::clear_starting(std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  if (state_.generation != generation || state_.stage != ShowStage::Starting) return;
  state_.stage = ShowStage::Idle;
  state_.run_streams = false;
}

void ShowCell::finish_run(std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  if (state_.generation != generation || !state_.ending) return;
  state_.ending = false;
  if (!state_.stop_pending && state_.stage == ShowStage::Ended) state_.stage = ShowStage::Idle;
}

}  // namespace qv::engine
