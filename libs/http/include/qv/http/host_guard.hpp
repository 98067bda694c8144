#pragma once
// The outermost layer of the local server: with LAN access off, only requests addressed
// to 127.0.0.1 or localhost with the server's own port get through. Reads shared,
// unchanging state only; any thread.
#include "qv/http/handler.hpp"
#include "qv/http/origin_policy.hpp"

namespace qv::http {

inline constexpr const char* kHostRefusedMessage = "This address isn't allowed to reach Quorvel.";
inline constexpr const char* kHostRefusedHint = "Open it at http://127.0.0.1, or turn on LAN access in Settings.";

// LAN on: always. Otherwise the first Host is visible ASCII (or tab) and exactly
// "127.0.0.1:{port}" or "localhost:{port}".
[[nodiscard]] bool is_loopback_host(const OriginPolicy& policy, const Headers& headers);

// Refuses with 403 forbidden before the inner router runs.
[[nodiscard]] Layer host_guard(OriginPolicy policy);

}  // namespace qv::http
