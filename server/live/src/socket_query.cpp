#include "qv/server/live/socket_query.hpp"

#include <limits>

#include "qv/json/parse.hpp"
#include "qv/json/value.hpp"

namespace qv::server {

namespace {

bool visible_ascii(std::string_view s) {
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b != '\t' && (b < 0x20 || b > 0x7E)) return false;
  }
  return true;
}

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_ws(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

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
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::string_view> live_socket_token(std::optional<std::string_view> authorization,
                                                  std::optional<std::string_view> query) {
  constexpr std::string_view bearer = "Bearer ";
  if (authorization && visible_ascii(*authorization) && authorization->starts_with(bearer)) {
    return trim(authorization->substr(bearer.size()));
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
