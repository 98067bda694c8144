#include <qv/random_token.hpp>

#include <qv/base64.hpp>
#include <qv/hex.hpp>
#include <qv/os_random.hpp>

#include <vector>

namespace qv {
namespace {

Bytes random_bytes(std::size_t n) {
  Bytes bytes(n);
  fill_os_random(bytes);
  return bytes;
}

}  // namespace

std::string random_hex_token(std::size_t n) { return hex_encode(random_bytes(n)); }

std::string new_id() { return random_hex_token(16); }

std::string random_url_token(std::size_t n) { return base64url_encode(random_bytes(n)); }

}  // namespace qv
