#include <qv/hmac_sha256.hpp>

#include <openssl/evp.h>

#include <stdexcept>

namespace qv {

Sha256Digest hmac_sha256(ByteView key, ByteView message) {
  Sha256Digest out{};
  size_t len = 0;
  // OpenSSL refuses a null key pointer even for an empty key.
  static constexpr unsigned char kNoKey = 0;
  const unsigned char* key_ptr = key.empty() ? &kNoKey : key.data();
  const unsigned char* made = EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key_ptr, key.size(),
                                        message.data(), message.size(), out.data(), out.size(), &len);
  if (made == nullptr || len != out.size()) throw std::runtime_error("OpenSSL HMAC-SHA-256 failed");
  return out;
}

}  // namespace qv
