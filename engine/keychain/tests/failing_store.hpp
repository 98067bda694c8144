#pragma once
// A secret store whose every call fails with the given error, for the failure paths.
#include <string>

#include "qv/engine/keychain/secret_store.hpp"

namespace qv::engine::testing {

class FailingStore final : public SecretStore {
 public:
  explicit FailingStore(KeychainError error) : error_(std::move(error)) {}

  [[nodiscard]] std::string debug() const override { return "FailingStore"; }
  [[nodiscard]] Result<std::optional<std::string>, KeychainError> get(std::string_view) override {
    return fail(error_);
  }
  [[nodiscard]] Result<void, KeychainError> set(std::string_view, std::string_view) override { return fail(error_); }
  [[nodiscard]] Result<void, KeychainError> delete_(std::string_view) override { return fail(error_); }

 private:
  KeychainError error_;
};

}  // namespace qv::engine::testing
