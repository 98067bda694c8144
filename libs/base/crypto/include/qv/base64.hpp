#pragma once
// RFC 4648 base64: the standard alphabet with "=" padding, and the URL-safe
// alphabet without padding. Decoding is strict: no white space, exact padding,
// and unused bits of the last character must be zero. Pure; any thread.
#include <qv/bytes.hpp>
#include <qv/decode_error.hpp>
#include <qv/result.hpp>
#include <string>
#include <string_view>

namespace qv {

// "+" and "/", always padded to a multiple of 4 characters.
[[nodiscard]] std::string base64_encode(ByteView bytes);
[[nodiscard]] inline std::string base64_encode(std::string_view bytes) { return base64_encode(bytes_of(bytes)); }
[[nodiscard]] Result<Bytes, DecodeError> base64_decode(std::string_view text);

// "-" and "_", never padded: 4n/3 characters rounded up.
[[nodiscard]] std::string base64url_encode(ByteView bytes);
[[nodiscard]] inline std::string base64url_encode(std::string_view bytes) { return base64url_encode(bytes_of(bytes)); }
[[nodiscard]] Result<Bytes, DecodeError> base64url_decode(std::string_view text);

}  // namespace qv
