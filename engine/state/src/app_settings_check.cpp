#include "qv/engine/state/app_settings_check.hpp"

#include "qv/errors/api_error.hpp"

#ifndef QV_DOWNLOAD_PAGE
#define QV_DOWNLOAD_PAGE "https://quorvel.app/download"
#endif

namespace qv::engine {
namespace {

EngineError refusal(std::string_view code, std::string message, std::string hint) {
  return ApiError::new_(409, code, std::move(message), std::move(hint));
}

}  // namespace

Result<void, std::string> check_app_settings(const settings::EngineSettings& s) {
  if (auto problem = s.validate()) return fail(std::move(*problem));
  return {};
}

Result<void, EngineError> update_install_refusal(const UpdateGate& gate, std::uint8_t blocker) {
  if (!gate.has_pending) {
    return fail(EngineError(
        EngineError::Missing{"no_update", "There's no update to install. You're on the newest version.",
                             "Quorvel checks for updates every few hours on its own, or press Check for updates."}));
  }
  if (gate.can_install) {
    // A download under way or finished comes before anything the user is doing.
    if (gate.phase == 1 || gate.phase == 2) {
      return fail(refusal("update_busy", "The update is already downloading.",
                          "Wait for it to finish; the progress is in the sidebar."));
    }
    if (gate.phase == 3) {
      return fail(refusal("restart_needed", "The update is already downloaded and ready.",
                          "Restart Quorvel to finish (Restart to finish in the sidebar)."));
    }
    switch (blocker) {
      case kBlockedLive:
        return fail(refusal("live", "You're live, so the update waits until the stream ends.",
                            "Update after your stream, or turn off Never update while I'm live in "
                            "Settings \u203A Updates."));
      case kBlockedRecording:
        return fail(refusal("live", "You're recording, so the update waits until the recording stops.",
                            "Update after your recording finishes, or turn off Never update while "
                            "I'm live in Settings \u203A Updates."));
      case kBlockedReplayBuffer:
        return fail(refusal("live", "The replay buffer is on, so the update waits until it stops.",
                            "Turn off the replay buffer first, or turn off Never update while I'm "
                            "live in Settings \u203A Updates."));
      default:
        return {};
    }
  }
  if (gate.store) {
    return fail(refusal("store_updates", "The Microsoft Store keeps this copy of Quorvel up to date.",
                        "To get a new version now, open the Microsoft Store, go to Downloads, and "
                        "press Get updates."));
  }
  return fail(
      refusal("no_updater", "This copy of Quorvel can't update itself.",
              std::string("Download the newest version from ") + QV_DOWNLOAD_PAGE + " and install it over this one."));
}

}  // namespace qv::engine
