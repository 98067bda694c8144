#pragma once
// The live-frame envelope shared by every frame builder:
// {"data":…,"seq":…,"type":…,"v":1}, compact, keys in byte order, seq only when given.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::json {

[[nodiscard]] std::string encode_frame(std::optional<std::uint64_t> seq, std::string_view type, const Value& data);

// A payload without a JSON form (none given) is sent as null.
[[nodiscard]] std::string encode_frame(std::optional<std::uint64_t> seq, std::string_view type,
                                       const std::optional<Value>& data);

template <Encodable T>
[[nodiscard]] std::string encode_frame(std::optional<std::uint64_t> seq, std::string_view type, const T& payload) {
  return encode_frame(seq, type, to_value(payload));
}

}  // namespace qv::json
