#pragma once
// The Studio's status as the status, start, reopen and stop operations answer it. The
// empty status (every optional absent, both flags false) is what a failed status read
// gives. A plain value; any thread.
#include <optional>
#include <string>

#include "qv/core/studio/recovered.hpp"
#include "qv/core/studio/studio_status.hpp"
#include "qv/json/read.hpp"

namespace qv::engine {

struct StudioStatus {
  bool available = false;
  bool running = false;  // the own media engine runs
  std::optional<std::string> version;  // "Quorcore 4.1.1" while running
  std::optional<std::string> renderer;
  std::optional<std::string> detail;
  std::optional<studio::Recovered> recovered;
  std::optional<studio::SafeModeState> safe_mode;

  friend bool operator==(const StudioStatus& a, const StudioStatus& b);
};
QV_JSON_RECORD(StudioStatus,
    field("available", &Self::available),
    field("running", &Self::running),
    field("version", &Self::version),
    field("renderer", &Self::renderer),
    field("detail", &Self::detail),
    field("recovered", &Self::recovered, omit_if_none),
    field("safe_mode", &Self::safe_mode, omit_if_none))

inline bool operator==(const StudioStatus& a, const StudioStatus& b) {
  // The safe-mode report has no equality of its own.
  const auto same_safe_mode = [](const studio::SafeModeState& x, const studio::SafeModeState& y) {
    return x.active == y.active && x.auto_start_disabled == y.auto_start_disabled &&
           x.collection_pending == y.collection_pending && x.offer == y.offer &&
           x.plugins_disabled == y.plugins_disabled && x.reason == y.reason && x.unclean_exit == y.unclean_exit &&
           x.vsts_disabled == y.vsts_disabled;
  };
  if (a.safe_mode.has_value() != b.safe_mode.has_value()) return false;
  if (a.safe_mode && !same_safe_mode(*a.safe_mode, *b.safe_mode)) return false;
  return a.available == b.available && a.running == b.running && a.version == b.version &&
         a.renderer == b.renderer && a.detail == b.detail && a.recovered == b.recovered;
}

}  // namespace qv::engine
