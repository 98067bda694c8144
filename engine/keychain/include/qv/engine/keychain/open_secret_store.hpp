#pragma once
// Picks the secret store at start-up: the OS keychain when it answers, otherwise memory
// for this run (and one line on standard error saying so). Called once, off the runtime.
#include <memory>

#include "qv/engine/keychain/secret_store.hpp"

namespace qv::engine {

[[nodiscard]] std::shared_ptr<SecretStore> open_secret_store();

}  // namespace qv::engine
