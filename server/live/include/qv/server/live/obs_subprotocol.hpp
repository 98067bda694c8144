#pragma once
// The one check the OBS-protocol server adds to the WebSocket opening handshake: which
// subprotocol the client offers. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::server {

inline constexpr std::string_view obs_subprotocol = "obswebsocket.json";
inline constexpr std::string_view obs_subprotocol_refusal = "Only the obswebsocket.json subprotocol is spoken here.";

struct ObsSubprotocolCheck {
  bool accepted = false;
  // The `sec-websocket-protocol` value of the 101 answer; none sends no such header.
  std::optional<std::string> protocol;

  friend bool operator==(const ObsSubprotocolCheck&, const ObsSubprotocolCheck&) = default;
};

// Takes every `sec-websocket-protocol` header value in order. Values with bytes outside
// visible ASCII are skipped; the rest are split at commas and trimmed. Nothing offered:
// accepted without a header. "obswebsocket.json" among them: accepted, naming it.
// Otherwise refused (400 with obs_subprotocol_refusal).
[[nodiscard]] ObsSubprotocolCheck check_obs_subprotocol(const std::vector<std::string_view>& offered);

}  // namespace qv::server
