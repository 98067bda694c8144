#pragma once
// The state of the obs-websocket compatible server, as the remote-control route
// answers it. Only ever written. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::settings {

struct ObsWsStatus {
  bool enabled = false;
  std::uint16_t port = 0;
  bool lan = false;
  bool has_password = false;
  std::uint64_t clients = 0;
  bool listening = false;
  // Why the server is not listening; none when it is fine.
  std::optional<std::string> error;

  // All seven members, keys sorted; error is null when none.
  [[nodiscard]] json::Value serialize() const;

  friend bool operator==(const ObsWsStatus&, const ObsWsStatus&) = default;
};
QV_JSON_RECORD(ObsWsStatus,
    field("enabled", &Self::enabled),
    field("port", &Self::port),
    field("lan", &Self::lan),
    field("has_password", &Self::has_password),
    field("clients", &Self::clients),
    field("listening", &Self::listening),
    field("error", &Self::error))

}  // namespace qv::settings
