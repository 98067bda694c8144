#pragma once
// HMAC-SHA-256 (RFC 2104). Pure; any thread.
#include <qv/bytes.hpp>
#include <qv/sha256.hpp>
#include <string_view>

namespace qv {

[[nodiscard]] Sha256Digest hmac_sha256(ByteView key, ByteView message);
[[nodiscard]] inline Sha256Digest hmac_sha256(std::string_view key, std::string_view message) {
  return hmac_sha256(bytes_of(key), bytes_of(message));
}

}  // namespace qv
