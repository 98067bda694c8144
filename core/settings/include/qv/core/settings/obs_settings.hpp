#pragma once
// How to reach an external OBS (settings row "obs"). Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::settings {

struct ObsSettings {
  // A missing row means these defaults, with manual absent.
  std::string host = "127.0.0.1";
  std::uint16_t port = 4455;
  // Three-valued: absent (never chosen, left out when written), true (manual) or false (follow OBS's own file).
  std::optional<bool> manual;

  // True when the link should take host, port and password from OBS's own
  // obs-websocket settings file instead of this record.
  [[nodiscard]] bool follows_obs_config() const {
    if (manual) return !*manual;
    return host == "127.0.0.1" && port == 4455;
  }

  friend bool operator==(const ObsSettings&, const ObsSettings&) = default;
};
QV_JSON_RECORD(ObsSettings,
    field("host", &Self::host),
    field("port", &Self::port),
    field("manual", &Self::manual, omit_if_none))

}  // namespace qv::settings
