#pragma once
// The address other devices can use to reach the server. Opens a short-lived UDP socket;
// call it off the runtime's hot paths (any thread).
#include <string>

#include "qv/http/origin_policy.hpp"

namespace qv::server {

struct LanAddress {
  std::string base_url;
  bool lan = false;
};

// With LAN access on and a usable IPv4 address on the default route:
// ("http://{address}:{port}", true). Otherwise (local_base_url, false). Never fails.
[[nodiscard]] LanAddress lan_base_url(const http::OriginPolicy& policy, std::string local_base_url);

}  // namespace qv::server
