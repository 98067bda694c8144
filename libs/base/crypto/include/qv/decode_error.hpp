#pragma once
// Why a hex or base64 text did not decode.
#include <string_view>

namespace qv {

enum class DecodeError {
  Length,        // a length no encoding of whole bytes can have
  Character,     // a character outside the alphabet (white space included)
  Padding,       // "=" missing, misplaced or where none may be
  TrailingBits,  // the last character carries bits that no byte uses
};

[[nodiscard]] constexpr std::string_view describe(DecodeError e) noexcept {
  switch (e) {
    case DecodeError::Length: return "bad length";
    case DecodeError::Character: return "bad character";
    case DecodeError::Padding: return "bad padding";
    case DecodeError::TrailingBits: return "non-zero trailing bits";
  }
  return "bad encoding";
}

}  // namespace qv
