#pragma once
// The OS keychain (the desktop's Secret Service over D-Bus). Each entry is one item whose
// service is "Quorvel" and whose account is the entry name. Any thread; every call blocks
// on D-Bus, so run it on the blocking pool.
#include <string>

#include "qv/engine/keychain/secret_store.hpp"

namespace qv::engine {

inline constexpr std::string_view kKeychainService = "Quorvel";

class Keychain final : public SecretStore {
 public:
  // "Keychain".
  [[nodiscard]] std::string debug() const override;
  // Unavailable when the system offers no keychain service; Refused for any other failure.
  [[nodiscard]] Result<std::optional<std::string>, KeychainError> get(std::string_view name) override;
  // Refused on any failure.
  [[nodiscard]] Result<void, KeychainError> set(std::string_view name, std::string_view text) override;
  [[nodiscard]] Result<void, KeychainError> delete_(std::string_view name) override;
};

}  // namespace qv::engine
