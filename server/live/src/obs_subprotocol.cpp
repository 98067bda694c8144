#include "qv/server/live/obs_subprotocol.hpp"

#include "qv/server/auth/origin_policy.hpp"

namespace qv::server {

namespace {

std::string_view trim(std::string_view s) {
  const auto ws = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

ObsSubprotocolCheck check_obs_subprotocol(const std::vector<std::string_view>& offered) {
  bool any = false;
  for (const std::string_view value : offered) {
    if (!is_visible_ascii(value)) continue;
    std::string_view rest = value;
    for (;;) {
      any = true;
      const std::size_t comma = rest.find(',');
      if (trim(rest.substr(0, comma)) == obs_subprotocol) return {true, std::string(obs_subprotocol)};
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  if (!any) return {true, std::nullopt};
  return {false, std::nullopt};
}

}  // namespace qv::server
