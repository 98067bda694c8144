#include "qv/engine/keychain/open_secret_store.hpp"

#include <libsecret/secret.h>

#include <cstdio>

#include "qv/engine/keychain/keychain.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"

namespace qv::engine {
namespace {

// The keychain counts as there when the Secret Service answers and opens a session.
bool keychain_answers() {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  const bool answered = service != nullptr && error == nullptr;
  if (error != nullptr) g_error_free(error);
  if (service != nullptr) g_object_unref(service);
  return answered;
}

}  // namespace

std::shared_ptr<SecretStore> open_secret_store() {
  if (keychain_answers()) return std::make_shared<Keychain>();
  std::fputs("quorvel: no OS keychain; secrets will be kept in memory for this run only\n", stderr);
  return std::make_shared<MemorySecrets>();
}

}  // namespace qv::engine
