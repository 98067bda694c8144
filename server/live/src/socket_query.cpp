#include "qv/server/live/socket_query.hpp"

#include <charconv>
#include <system_error>

#include "qv/json/parse.hpp"
#include "qv/json/value.hpp"
#include "qv/server/auth/origin_policy.hpp"
#include "qv/text/white_space.hpp"

namespace qv::server {

std::optional<std::string_view> query_param(std::optional<std::string_view> query, std::string_view name) {
  if (!query) return std::nullopt;
  std::string_view rest = *query;
  for (;;) {
    const std::size_t amp = rest.find('&');
    const std::string_view item = rest.substr(0, amp);
    const std::size_t eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    if (key == name) return eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    if (amp == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(amp + 1);
  }
}

std::optional<std::uint64_t> parse_since(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::string_view> live_socket_token(std::optional<std::string_view> authorization,
                                                  std::optional<std::string_view> query) {
  constexpr std::string_view bearer = "Bearer ";
  if (authorization && is_visible_ascii(*authorization) && authorization->starts_with(bearer)) {
    return trim_unicode_ws(authorization->substr(bearer.size()));
  }
  if (auto key = query_param(query, "key")) return key;
  return query_param(query, "session");
}

bool is_links_state_frame(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return false;
  const json::Value* type = parsed->find("type");
  const std::string* name = type == nullptr ? nullptr : type->as_string();
  if (name == nullptr || *name != "state") return false;
  const json::Value* data = parsed->find("data");
  return data != nullptr && data->as_object() != nullptr && data->find("links") != nullptr;
}

}  // namespace qv::server
