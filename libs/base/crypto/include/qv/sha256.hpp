#pragma once
// SHA-256 (FIPS 180-4), one-shot or fed in pieces. A Sha256 belongs to one
// thread at a time; the free functions may be called from any thread.
#include <qv/bytes.hpp>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace qv {

using Sha256Digest = std::array<std::uint8_t, 32>;

[[nodiscard]] Sha256Digest sha256(ByteView bytes);
[[nodiscard]] inline Sha256Digest sha256(std::string_view bytes) { return sha256(bytes_of(bytes)); }

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(Sha256&&) noexcept;
  Sha256& operator=(Sha256&&) noexcept;

  void update(ByteView bytes);
  void update(std::string_view bytes) { update(bytes_of(bytes)); }

  // The digest of everything fed so far; the hasher then starts afresh.
  [[nodiscard]] Sha256Digest finish();

 private:
  struct Context;
  std::unique_ptr<Context> ctx_;
};

}  // namespace qv
