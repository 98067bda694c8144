#pragma once
// The Origin rule over the web origins the local server accepts. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "qv/http/origin_policy.hpp"

namespace qv::server {

using OriginPolicy = http::OriginPolicy;

// Tab or 0x20-0x7E only.
[[nodiscard]] bool is_visible_ascii(std::string_view value);

// Yes for no Origin, a value that isn't visible ASCII, the program's own page
// (http://127.0.0.1:{port} or http://localhost:{port}), an extra origin, or with LAN on
// any http:// origin without '@'.
[[nodiscard]] bool is_loopback_origin(const OriginPolicy& policy, std::optional<std::string_view> origin);

// The Origin value when it is visible ASCII and exactly one of the extra origins: the only
// origin that gets CORS answer headers.
[[nodiscard]] std::optional<std::string> cors_origin(const OriginPolicy& policy,
                                                     std::optional<std::string_view> origin);

}  // namespace qv::server
