#pragma once
// Members of studio answers built as values: the engine status's `safe_mode` and a clip
// job's `error`. Each put replaces what the object held under that name and puts null
// when given none; callers leave the member out by not calling it.
// Plain values; any thread.
#include <optional>
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

struct SafeModeState {
  // Safe mode is on for this run.
  bool active = false;
  bool auto_start_disabled = false;
  // The saved collection waits for the user's confirmation.
  bool collection_pending = false;
  // The user is offered to start in safe mode.
  bool offer = false;
  bool plugins_disabled = false;
  std::optional<std::string> reason;
  // The previous run did not end cleanly.
  bool unclean_exit = false;
  bool vsts_disabled = false;
};
QV_JSON_RECORD(SafeModeState,
    field("active", &Self::active),
    field("auto_start_disabled", &Self::auto_start_disabled),
    field("collection_pending", &Self::collection_pending),
    field("offer", &Self::offer),
    field("plugins_disabled", &Self::plugins_disabled),
    field("reason", &Self::reason, omit_if_none),
    field("unclean_exit", &Self::unclean_exit),
    field("vsts_disabled", &Self::vsts_disabled))

struct JobError {
  // What the user can do.
  std::string hint;
  // What went wrong.
  std::string message;
};
QV_JSON_RECORD(JobError,
    field("hint", &Self::hint),
    field("message", &Self::message))

void json_map_put_safe_mode(json::Object& status, const std::optional<SafeModeState>& state);
void json_map_put_error(json::Object& job, const std::optional<JobError>& error);

}  // namespace qv::studio
