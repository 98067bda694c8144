#include "qv/engine/state/text_fingerprint.hpp"

#include "qv/hex.hpp"
#include "qv/sha256.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {

std::string about_fingerprint(std::string_view text) {
  const Sha256Digest digest = sha256(trim_unicode_ws(text));
  return hex_encode(ByteView(digest.data(), digest.size()));
}

}  // namespace qv::engine
