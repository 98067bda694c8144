#pragma once
// OBS's own stream setting from before the hand-over to our ingest (secret-store entry
// "golive_obs_before"), and the helpers that read and build it. Plain value; any thread.
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::golive {

struct StreamService {
  // OBS's service type: "rtmp_common" for a listed service, "rtmp_custom" for a server.
  std::string kind;
  // OBS's service settings exactly as OBS reported them.
  json::Value settings;

  friend bool operator==(const StreamService&, const StreamService&) = default;
};
QV_JSON_RECORD(StreamService,
    field("kind", &Self::kind),
    field("settings", &Self::settings))

// A custom RTMP service sending to `server` with `key`.
[[nodiscard]] StreamService custom_rtmp_service(std::string_view server, std::string_view key);

// True when the service already streams to `address` (a custom server, byte for byte).
[[nodiscard]] bool aitum_server_field(const StreamService& service, std::string_view address);

// A short name for the service: a listed service's name (first 40 characters), else
// "a custom server".
[[nodiscard]] std::string obs_service_label(const StreamService& service);

// {"server": server, "key": key}, compact.
[[nodiscard]] std::string server_key_json(std::string_view server, std::string_view key);

}  // namespace qv::golive
