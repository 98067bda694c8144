#pragma once
// What a paired remote device may do by its role, which live frames it may see, and the
// guard that keeps support diagnostics to direct connections from this computer.
// Pure functions over constant tables; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "qv/errors/api_error.hpp"

namespace qv::server {

// The marker on a request the remote tunnel replays. Only the remote handler makes one;
// nothing arriving from the network can.
struct RemotePrincipal {
  std::string device_id;
  // A moderator's device; otherwise the owner's.
  bool is_mod = false;
  friend bool operator==(const RemotePrincipal&, const RemotePrincipal&) = default;
};

// The mod flag of a role text: "owner" or "mod" exactly, anything else nullopt.
[[nodiscard]] std::optional<bool> remote_role_is_mod(std::string_view role);

// Whether the role may make this call (API path relative to /api/v1, no query). A mod
// device gets a short list of chat and moderation calls; the owner's device everything
// but what stays on the PC. Only exactly GET, PUT, POST and DELETE.
[[nodiscard]] bool role_allows(bool is_mod, std::string_view method, std::string_view api_path);

// 403 not_allowed_for_role with the role's message.
[[nodiscard]] ApiError role_refusal(bool is_mod);

// Whether a device of this role may receive the encoded live frame.
[[nodiscard]] bool frame_visible_to_role(std::string_view role, std::string_view frame);

// Nothing when the support-diagnostics routes may run: a direct request from a loopback
// peer (its IP as text). Otherwise the 403 for a replayed request, an unknown peer or
// another machine.
[[nodiscard]] std::optional<ApiError> require_local_diagnostics(std::optional<std::string_view> peer_ip,
                                                                const RemotePrincipal* remote);

}  // namespace qv::server
