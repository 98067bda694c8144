#pragma once
// Where the program keeps secrets: one text per entry name. The engine holds one shared
// instance for the life of the process. Implementations are safe to call from any thread
// and may block (run them off the async runtime).
#include <optional>
#include <string>
#include <string_view>

#include "qv/engine/keychain/keychain_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class SecretStore {
 public:
  virtual ~SecretStore() = default;

  // A name for logs and diagnostics; never shows an entry's text.
  [[nodiscard]] virtual std::string debug() const = 0;
  // The entry's text, nullopt when there is no such entry.
  [[nodiscard]] virtual Result<std::optional<std::string>, KeychainError> get(std::string_view name) = 0;
  // Stores the text in place of any earlier one.
  [[nodiscard]] virtual Result<void, KeychainError> set(std::string_view name, std::string_view text) = 0;
  // Removes the entry; a missing entry counts as success. Spelled delete_ because
  // delete is a keyword.
  [[nodiscard]] virtual Result<void, KeychainError> delete_(std::string_view name) = 0;
};

}  // namespace qv::engine
