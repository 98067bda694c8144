#include "qv/engine/keychain/keychain.hpp"

#include <libsecret/secret.h>

#include <memory>

namespace qv::engine {
namespace {

constexpr const char* kNoMore = nullptr;

// Items are matched by service and account only, so one written by an earlier build
// under another schema name is still found.
const SecretSchema* schema() {
  static const SecretSchema s = [] {
    SecretSchema out{};
    out.name = "app.quorvel.Secret";
    out.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
    out.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
    out.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return out;
  }();
  return &s;
}

struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// No session bus, or nobody on it answering for the Secret Service.
bool no_keychain_service(const GError& e) {
  if (e.domain == G_DBUS_ERROR) {
    switch (e.code) {
      case G_DBUS_ERROR_SERVICE_UNKNOWN:
      case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
      case G_DBUS_ERROR_NO_SERVER:
      case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
      case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
      case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        return true;
      default:
        return false;
    }
  }
  // Connecting to the session bus itself failed.
  return e.domain == G_IO_ERROR &&
         (e.code == G_IO_ERROR_NOT_FOUND || e.code == G_IO_ERROR_CONNECTION_REFUSED || e.code == G_IO_ERROR_FAILED);
}

std::string message_of(const GError& e) { return e.message != nullptr ? e.message : "unknown error"; }

KeychainError failure(const GError& e) {
  return no_keychain_service(e) ? KeychainError::unavailable(message_of(e)) : KeychainError::refused(message_of(e));
}

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using ServicePtr = std::unique_ptr<SecretService, ObjectUnref>;

struct ItemsFree {
  void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ItemsPtr = std::unique_ptr<GList, ItemsFree>;

// Searched rather than looked up: libsecret's plain lookup and clear answer "no such item"
// when a keyring stays locked, and a locked keyring must never read as a missing entry or
// a removal that happened.
Result<ItemsPtr, KeychainError> find_items(const std::string& account, SecretSearchFlags flags) {
  GError* raw = nullptr;
  ServicePtr service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &raw));
  ErrorPtr error(raw);
  if (error) return fail(failure(*error));
  GHashTable* attributes =
      secret_attributes_build(schema(), "service", kKeychainService.data(), "account", account.c_str(), kNoMore);
  raw = nullptr;
  ItemsPtr items(secret_service_search_sync(service.get(), schema(), attributes,
                                            static_cast<SecretSearchFlags>(flags | SECRET_SEARCH_UNLOCK), nullptr,
                                            &raw));
  g_hash_table_unref(attributes);
  error.reset(raw);
  if (error) return fail(failure(*error));
  return items;
}

const KeychainError kLocked = KeychainError::refused("the keyring is locked");

}  // namespace

std::string Keychain::debug() const { return "Keychain"; }

Result<std::optional<std::string>, KeychainError> Keychain::get(std::string_view name) {
  const auto items = find_items(std::string(name), SECRET_SEARCH_LOAD_SECRETS);
  if (!items) return fail(items.error());
  if (!*items) return std::optional<std::string>{};

  auto* item = static_cast<SecretItem*>((*items)->data);
  if (secret_item_get_locked(item) != FALSE) return fail(kLocked);
  SecretValue* value = secret_item_get_secret(item);
  if (value == nullptr) return fail(KeychainError::refused("the item's secret couldn't be loaded"));
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  std::optional<std::string> out{std::string(bytes, length)};
  secret_value_unref(value);  // wipes libsecret's copy
  return out;
}

Result<void, KeychainError> Keychain::set(std::string_view name, std::string_view text) {
  const std::string account(name);
  const std::string secret(text);
  const std::string label = std::string(kKeychainService) + " " + account;
  GError* raw = nullptr;
  const gboolean stored =
      secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &raw,
                                 "service", kKeychainService.data(), "account", account.c_str(), kNoMore);
  const ErrorPtr error(raw);
  if (error) return fail(KeychainError::refused(message_of(*error)));
  if (stored == FALSE) return fail(KeychainError::refused("the item wasn't stored"));
  return {};
}

Result<void, KeychainError> Keychain::delete_(std::string_view name) {
  auto items = find_items(std::string(name), SECRET_SEARCH_ALL);
  if (!items) return fail(KeychainError::refused(items.error().detail));
  for (GList* at = items->get(); at != nullptr; at = at->next) {
    auto* item = static_cast<SecretItem*>(at->data);
    if (secret_item_get_locked(item) != FALSE) return fail(kLocked);
    GError* raw = nullptr;
    (void)secret_item_delete_sync(item, nullptr, &raw);
    const ErrorPtr error(raw);
    if (error) return fail(KeychainError::refused(message_of(*error)));
  }
  return {};
}

}  // namespace qv::engine
