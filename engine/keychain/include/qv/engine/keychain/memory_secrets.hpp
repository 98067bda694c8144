#pragma once
// The secret store used when the computer has no keychain: entries live in memory for
// this run only. Never fails. Any thread (one lock guards the map).
#include <map>
#include <mutex>
#include <string>

#include "qv/engine/keychain/secret_store.hpp"

namespace qv::engine {

class MemorySecrets final : public SecretStore {
 public:
  // "MemorySecrets(N entries)".
  [[nodiscard]] std::string debug() const override;
  [[nodiscard]] Result<std::optional<std::string>, KeychainError> get(std::string_view name) override;
  [[nodiscard]] Result<void, KeychainError> set(std::string_view name, std::string_view text) override;
  [[nodiscard]] Result<void, KeychainError> delete_(std::string_view name) override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace qv::engine
