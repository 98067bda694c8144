#include "qv/server/live/obs_subprotocol.hpp"

#include <algorithm>

namespace qv::server {

namespace {

bool visible_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == '\t' || (b >= 0x20 && b <= 0x7E);
  });
}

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
    if (!visible_ascii(value)) continue;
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
