#pragma once
// Small readers of a WebSocket upgrade request and of frame texts: one query parameter,
// the `since` number, the caller's token, the links-state frame. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::server {

// The value of the first `name` in the raw query, empty when the item has no '='.
// Nothing is percent-decoded and '+' stays '+'. No query, or no such name: none.
[[nodiscard]] std::optional<std::string_view> query_param(std::optional<std::string_view> query,
                                                          std::string_view name);

// An optional '+' and one or more ASCII digits, at most the largest u64; anything else
// is none (never an error).
[[nodiscard]] std::optional<std::uint64_t> parse_since(std::optional<std::string_view> text);

// The token of a live-socket request: from an `Authorization` value "Bearer …" made of
// visible ASCII (trimmed; may be empty), else the `key` query parameter, else `session`.
[[nodiscard]] std::optional<std::string_view> live_socket_token(std::optional<std::string_view> authorization,
                                                                std::optional<std::string_view> query);

// A frame of type "state" whose data object has a `links` member.
[[nodiscard]] bool is_links_state_frame(std::string_view text);

}  // namespace qv::server
