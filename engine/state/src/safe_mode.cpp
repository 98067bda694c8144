#include "qv/engine/state/safe_mode.hpp"

#include <atomic>
#include <utility>

#include "qv/errors/api_error.hpp"

namespace qv::engine {
namespace {

std::atomic<bool> g_vst_hold{false};

constexpr std::string_view kFlagReason = "Started in Safe Mode (--safe-mode).";
constexpr std::string_view kCrashReason = "Quorvel closed unexpectedly last time.";

void hold_everything(SafeMode& m) {
  m.active = true;
  m.plugins_disabled = true;
  m.vsts_disabled = true;
  m.auto_start_disabled = true;
}

}  // namespace

bool vst_hold() { return g_vst_hold.load(); }
void set_vst_hold(bool on) { g_vst_hold.store(on); }

SafeMode SafeMode::at_start(bool flag_given, bool last_run_unclean) {
  SafeMode m;
  m.unclean_exit = last_run_unclean;
  if (flag_given) {
    m.reason = std::string(kFlagReason);
    m.started_with_flag = true;
  } else if (last_run_unclean) {
    m.reason = std::string(kCrashReason);
    m.offer = true;
  } else {
    return m;
  }
  hold_everything(m);
  m.collection_pending = true;
  return m;
}

void SafeModeCell::begin(SafeMode mode) {
  const bool active = mode.active;
  {
    std::lock_guard lock(mutex_);
    mode_ = std::move(mode);
  }
  if (active) set_vst_hold(true);
}

void SafeModeCell::set_on_leave(SafeModeLeave on_leave) {
  auto shared = std::make_shared<const SafeModeLeave>(std::move(on_leave));
  std::lock_guard lock(mutex_);
  mode_.on_leave = std::move(shared);
}

SafeModeView SafeModeCell::view() const {
  std::lock_guard lock(mutex_);
  return SafeModeView{mode_.reason,        mode_.unclean_exit,       mode_.active,
                      mode_.offer,         mode_.collection_pending, mode_.plugins_disabled,
                      mode_.vsts_disabled, mode_.auto_start_disabled};
}

Result<StartChoice, EngineError> SafeModeCell::choose_start_mode(const StartRequest& request,
                                                                 const std::function<void()>& start_plugins) {
  bool left = false;
  std::shared_ptr<const SafeModeLeave> on_leave;
  bool collection_pending = false;
  bool auto_start_disabled = false;
  bool vsts_disabled = false;
  {
    std::lock_guard lock(mutex_);
    if (request.safe_mode == true) {
      hold_everything(mode_);
      mode_.offer = false;
      if (request.confirm_collection) mode_.collection_pending = false;
    } else if (!request.safe_mode.has_value()) {
      mode_.offer = false;
      mode_.collection_pending = false;
    } else {
      if (mode_.started_with_flag) {
        return fail(EngineError(ApiError::new_(409, "safe_mode_locked", "Quorvel was started with --safe-mode.",
                                               "Restart Quorvel normally to turn plugins and auto-start back on.")));
      }
      left = mode_.active;
      if (left) on_leave = mode_.on_leave;
      mode_.active = false;
      mode_.offer = false;
      mode_.collection_pending = false;
      mode_.plugins_disabled = false;
      mode_.vsts_disabled = false;
      mode_.auto_start_disabled = false;
      mode_.reason.reset();
    }
    collection_pending = mode_.collection_pending;
    auto_start_disabled = mode_.auto_start_disabled;
    vsts_disabled = mode_.vsts_disabled;
  }
  if (left) {
    set_vst_hold(vsts_disabled);
    if (on_leave && *on_leave) (*on_leave)();
    if (start_plugins) start_plugins();
  }
  return StartChoice{!collection_pending, !auto_start_disabled, left};
}

}  // namespace qv::engine
