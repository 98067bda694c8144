#pragma once
// The secret store's error. Its texts are what the program shows wherever a keychain
// failure is reported, and what the token savers hand back. Details come from the
// keychain or the file layer, never from a secret. A plain value; any thread.
#include <string>

namespace qv::engine {

struct KeychainError {
  enum class Kind { Unavailable, Refused, FileUnusable, FileDamaged };

  Kind kind = Kind::Refused;
  std::string detail;
  // Only FileUnusable carries a context.
  std::string context;

  [[nodiscard]] static KeychainError unavailable(std::string detail);
  [[nodiscard]] static KeychainError refused(std::string detail);
  [[nodiscard]] static KeychainError file_unusable(std::string context, std::string detail);
  [[nodiscard]] static KeychainError file_damaged(std::string detail);

  // The display text.
  [[nodiscard]] std::string fmt() const;

  friend bool operator==(const KeychainError&, const KeychainError&) = default;
};

}  // namespace qv::engine
