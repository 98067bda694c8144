#pragma once
// The web origins and the address the local server accepts. Fixed when the server
// starts: switching LAN access later takes effect on the next start. A plain value.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::http {

inline constexpr std::uint16_t kDefaultPort = 47820;
inline constexpr const char* kDevOriginEnv = "QUORVEL_DEV_ORIGIN";

struct OriginPolicy {
  // Exact origins that may call the API with CORS answers.
  std::vector<std::string> extra_origins;
  // The port to try first; once bound, the port actually in use.
  std::uint16_t port = kDefaultPort;
  // LAN access as it was at start: bind every address and accept any Host.
  bool lan = false;
};

// QUORVEL_DEV_ORIGIN as the one extra origin when it is set, valid UTF-8 and not empty
// (kept as it stands, spaces included); port 47820, LAN off.
[[nodiscard]] OriginPolicy default_origin_policy();

}  // namespace qv::http
