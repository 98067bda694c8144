#include "qv/server/auth/origin_policy.hpp"

#include <algorithm>

namespace qv::server {
namespace {

bool is_extra(const OriginPolicy& policy, std::string_view origin) {
  return std::find(policy.extra_origins.begin(), policy.extra_origins.end(), origin) != policy.extra_origins.end();
}

}  // namespace

bool is_visible_ascii(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == '\t' || (b >= 0x20 && b <= 0x7E);
  });
}

bool is_loopback_origin(const OriginPolicy& policy, std::optional<std::string_view> origin) {
  if (!origin || !is_visible_ascii(*origin)) return true;
  const std::string port = std::to_string(policy.port);
  if (*origin == "http://127.0.0.1:" + port || *origin == "http://localhost:" + port) return true;
  if (is_extra(policy, *origin)) return true;
  return policy.lan && origin->size() >= 7 && origin->starts_with("http://") &&
         origin->find('@') == std::string_view::npos;
}

std::optional<std::string> cors_origin(const OriginPolicy& policy, std::optional<std::string_view> origin) {
  if (!origin || !is_visible_ascii(*origin) || !is_extra(policy, *origin)) return std::nullopt;
  return std::string(*origin);
}

}  // namespace qv::server
