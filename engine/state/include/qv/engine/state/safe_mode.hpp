#pragma once
// Safe Mode: the record the desktop start-up fills, the copy readers take, and the
// user's choice on the Studio start screen. SafeModeCell is the engine's `safe_mode`
// field; any thread. Its lock is held only for the copy or the field changes.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// Run once when the user leaves Safe Mode; installed by the desktop shell, which binds
// the engine handle it needs.
using SafeModeLeave = std::function<void()>;

struct SafeMode {
  // Why Safe Mode is on, for the user; none when it is off.
  std::optional<std::string> reason;
  bool unclean_exit = false;
  bool active = false;
  // The start screen offers the Safe Mode choices (after a crash).
  bool offer = false;
  // The saved scene collection waits for the user's confirmation.
  bool collection_pending = false;
  bool plugins_disabled = false;
  bool vsts_disabled = false;
  bool auto_start_disabled = false;
  std::shared_ptr<const SafeModeLeave> on_leave;
  // Started with --safe-mode; never cleared while the process runs.
  bool started_with_flag = false;

  // The record for this run: `flag_given` is --safe-mode, `last_run_unclean` whether the
  // previous run ended without a clean shutdown.
  [[nodiscard]] static SafeMode at_start(bool flag_given, bool last_run_unclean);
};

// What readers see: the reason and the seven flags, nothing else.
struct SafeModeView {
  std::optional<std::string> reason;
  bool unclean_exit = false;
  bool active = false;
  bool offer = false;
  bool collection_pending = false;
  bool plugins_disabled = false;
  bool vsts_disabled = false;
  bool auto_start_disabled = false;
  friend bool operator==(const SafeModeView&, const SafeModeView&) = default;
};

// The body of the Studio start request.
struct StartRequest {
  // true: stay in Safe Mode; false: start normally; none: only confirm the collection.
  std::optional<bool> safe_mode;
  bool confirm_collection = false;
};

struct StartChoice {
  bool collection_allowed = false;
  bool auto_start_allowed = false;
  bool left_safe_mode = false;
  friend bool operator==(const StartChoice&, const StartChoice&) = default;
};

// The process-wide hold on VST plugins.
[[nodiscard]] bool vst_hold();
void set_vst_hold(bool on);

class SafeModeCell {
 public:
  // Desktop start-up: stores the record and sets the VST hold when it starts active.
  void begin(SafeMode mode);
  // Installs the callback run when the user leaves Safe Mode.
  void set_on_leave(SafeModeLeave on_leave);

  // Engine::safe_mode.
  [[nodiscard]] SafeModeView view() const;

  // Engine::choose_start_mode. `start_plugins` is called, after the lock is released,
  // only when the choice left Safe Mode.
  [[nodiscard]] Result<StartChoice, EngineError> choose_start_mode(const StartRequest& request,
                                                                   const std::function<void()>& start_plugins);

 private:
  mutable std::mutex mutex_;
  SafeMode mode_;
};

}  // namespace qv::engine
