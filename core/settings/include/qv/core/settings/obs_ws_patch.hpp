#pragma once
// A change to the obs-websocket compatible server's settings (request body). A member
// that is absent or null leaves that setting as it is. Plain value; any thread.
#include <cstdint>
#include <optional>

#include "qv/json/read.hpp"

namespace qv::settings {

struct ObsWsPatch {
  std::optional<bool> enabled;
  // Ports below 1024 are refused when the change is applied, not when it is read.
  std::optional<std::uint16_t> port;
  std::optional<bool> lan;

  friend bool operator==(const ObsWsPatch&, const ObsWsPatch&) = default;
};
QV_JSON_RECORD(ObsWsPatch,
    field("enabled", &Self::enabled, omit_if_none),
    field("port", &Self::port, omit_if_none),
    field("lan", &Self::lan, omit_if_none))

}  // namespace qv::settings
