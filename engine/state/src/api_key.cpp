#include "qv/engine/state/api_key.hpp"

#include <array>
#include <cstdint>

#include "qv/hex.hpp"
#include "qv/os_random.hpp"
#include "qv/sha256.hpp"

namespace qv::engine {

Result<std::string, EngineError> new_api_key() {
  std::array<std::uint8_t, 32> bytes{};
  if (auto filled = try_fill_os_random(bytes); !filled) {
    return fail(EngineError(EngineError::Internal{"OS randomness failed: " + filled.error().message()}));
  }
  return "qv_key_" + hex_encode(ByteView(bytes.data(), bytes.size()));
}

std::string hash_api_key(std::string_view key) {
  const Sha256Digest digest = sha256(key);
  return hex_encode(ByteView(digest.data(), digest.size()));
}

}  // namespace qv::engine
