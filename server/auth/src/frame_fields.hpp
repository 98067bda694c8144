#pragma once
// Reading the few members of an encoded live frame that decide who may see it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/value.hpp"

namespace qv::server::detail {

// The parsed frame when it is a JSON object, else nullopt.
[[nodiscard]] std::optional<json::Value> parse_frame_object(std::string_view frame);

// The string at the member path (a JSON pointer such as /data/key), or nullopt when a
// member is missing or the value is not a string.
[[nodiscard]] std::optional<std::string> string_at(const json::Value& root,
                                                   std::initializer_list<std::string_view> path);

}  // namespace qv::server::detail
