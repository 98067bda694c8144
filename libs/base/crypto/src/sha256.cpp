#include <qv/sha256.hpp>

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

namespace qv {
namespace {

// OpenSSL fails these calls only when memory runs out or the build is broken.
void check(int ok) {
  if (ok != 1) throw std::runtime_error("OpenSSL SHA-256 failed");
}

}  // namespace

struct Sha256::Context {
  EVP_MD_CTX* md = nullptr;
  Context() : md(EVP_MD_CTX_new()) {
    if (md == nullptr) throw std::bad_alloc();
    check(EVP_DigestInit_ex(md, EVP_sha256(), nullptr));
  }
  ~Context() { EVP_MD_CTX_free(md); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

Sha256Digest sha256(ByteView bytes) {
  Sha256Digest out{};
  unsigned int len = 0;
  check(EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr));
  return out;
}

Sha256::Sha256() : ctx_(std::make_unique<Context>()) {}
Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::update(ByteView bytes) {
  if (!ctx_) ctx_ = std::make_unique<Context>();
  check(EVP_DigestUpdate(ctx_->md, bytes.data(), bytes.size()));
}

Sha256Digest Sha256::finish() {
  if (!ctx_) ctx_ = std::make_unique<Context>();
  Sha256Digest out{};
  unsigned int len = 0;
  check(EVP_DigestFinal_ex(ctx_->md, out.data(), &len));
  check(EVP_DigestInit_ex(ctx_->md, EVP_sha256(), nullptr));
  return out;
}

}  // namespace qv
