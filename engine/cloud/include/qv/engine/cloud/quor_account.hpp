#pragma once
// QuorAccount: the engine's side of a product-account sign-in that exists. The session
// token lives only in the secret store ("quorvel-account-session"); the settings row
// "quorvel_account" caches the last status the relay gave, which stands in for 15
// minutes and, marked stale, when the relay fails.
// Runtime tasks (await the coroutines); the sign-in slot's lock is held only while its
// fields are copied; secret-store and settings work runs on the blocking pool.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/cloud/account_relay.hpp"
#include "qv/engine/cloud/sign_in_slot.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/keychain/secret_store.hpp"
#include "qv/engine/locked.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

inline constexpr std::string_view kAccountSessionEntry = "quorvel-account-session";
inline constexpr std::string_view kAccountCacheKey = "quorvel_account";
// How long a fresh status spares the relay.
inline constexpr std::int64_t kAccountCacheFreshMs = 900'000;

// 401 "signed_out" without a hint: the relay no longer knows the session.
[[nodiscard]] ApiError signed_out_error();
// 401 "signed_out": no session is stored.
[[nodiscard]] ApiError not_signed_in_error();
// 503 "keychain_unavailable" with the secret store's error as the cause.
[[nodiscard]] ApiError keychain_unavailable_error(const KeychainError& error);

// The stored session token; none without one. Blocking: call on the blocking pool.
[[nodiscard]] Result<std::optional<std::string>, EngineError> read_account_session(SecretStore& secrets);
// 1 to 80 ASCII letters, digits, "-" and "_"; else Invalid "That session id doesn't look right.".
[[nodiscard]] Result<void, EngineError> check_session_id(std::string_view id);

class QuorAccount {
 public:
  // `clock` outlives the service.
  QuorAccount(const Engine& engine, const Clock& clock, std::shared_ptr<AccountRelay> relay);

  // The status object the web interface shows. Never fails: every failure is an answer.
  [[nodiscard]] boost::asio::awaitable<json::Value> account_status(bool refresh);
  // Deletes the session (a secret-store failure is logged, not returned) and sets the
  // cached status to null.
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> forget_account_session();
  // One relay request with the session; a 401 forgets the session here and fails with
  // the "signed_out" error.
  [[nodiscard]] boost::asio::awaitable<Result<json::Value, EngineError>> account_request(
      std::string method, std::string path, std::optional<json::Value> body, std::string session);
  // Ends one of the account's sessions on the relay; when it was this PC's own, the
  // status is refreshed. The route answers 204 on success.
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> revoke_account_session(std::string id);

  // Written by the sign-in flow.
  [[nodiscard]] Locked<SignInSlot>& sign_in_slot() { return sign_in_; }

 private:
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> read_session(
      Engine engine) const;
  [[nodiscard]] boost::asio::awaitable<std::optional<json::Value>> read_cache(Engine engine) const;

  WeakEngine engine_;
  const Clock& clock_;
  std::shared_ptr<AccountRelay> relay_;
  Locked<SignInSlot> sign_in_;
};

}  // namespace qv::engine
