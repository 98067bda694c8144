#pragma once
// Base16 text: two lower-case digits per byte, high half first. Pure; any thread.
#include <qv/bytes.hpp>
#include <qv/decode_error.hpp>
#include <qv/result.hpp>
#include <string>
#include <string_view>

namespace qv {

[[nodiscard]] std::string hex_encode(ByteView bytes);
[[nodiscard]] inline std::string hex_encode(std::string_view bytes) { return hex_encode(bytes_of(bytes)); }

// Takes digits of either case; an odd length or any other character is refused.
[[nodiscard]] Result<Bytes, DecodeError> hex_decode(std::string_view text);

}  // namespace qv
