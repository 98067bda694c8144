#include "qv/engine/keychain/memory_secrets.hpp"

namespace qv::engine {

std::string MemorySecrets::debug() const {
  const std::lock_guard lock(mutex_);
  return "MemorySecrets(" + std::to_string(entries_.size()) + " entries)";
}

Result<std::optional<std::string>, KeychainError> MemorySecrets::get(std::string_view name) {
  const std::lock_guard lock(mutex_);
  const auto it = entries_.find(name);
  if (it == entries_.end()) return std::optional<std::string>{};
  return std::optional<std::string>{it->second};
}

Result<void, KeychainError> MemorySecrets::set(std::string_view name, std::string_view text) {
  const std::lock_guard lock(mutex_);
  entries_.insert_or_assign(std::string(name), std::string(text));
  return {};
}

Result<void, KeychainError> MemorySecrets::delete_(std::string_view name) {
  const std::lock_guard lock(mutex_);
  const auto it = entries_.find(name);
  if (it != entries_.end()) entries_.erase(it);
  return {};
}

}  // namespace qv::engine
