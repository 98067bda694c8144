#include "qv/engine/cloud/quor_account.hpp"

#include <limits>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/log.hpp"
#include "qv/rt/run_blocking.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::account";
constexpr std::size_t kMaxSessionIdBytes = 80;
constexpr std::string_view kCachedHint = "Showing what Quorvel last saw.";
constexpr std::string_view kNothingCachedHint = "Try again in a moment.";

json::Value error_object(std::string message, std::string hint) {
  return json::Value(json::Object{{"hint", json::Value(std::move(hint))}, {"message", json::Value(std::move(message))}});
}

// An API error's message and hint (the empty text without one); any other error's
// display text and the empty hint.
json::Value error_object(const EngineError& error) {
  if (const auto* api = std::get_if<EngineError::Api>(&error.kind)) {
    return error_object(api->error.message, api->error.hint.value_or(""));
  }
  return error_object(error.text(), "");
}

json::Value answer(std::string_view state, json::Value error) {
  return json::Value(json::Object{{"error", std::move(error)}, {"state", json::Value(state)}});
}

std::optional<std::string_view> api_code(const EngineError& error) {
  if (const auto* api = std::get_if<EngineError::Api>(&error.kind)) return api->error.code;
  return std::nullopt;
}

// The message an answer shows for a failed relay call.
std::string error_text(const EngineError& error) {
  if (const auto* api = std::get_if<EngineError::Api>(&error.kind)) return api->error.message;
  return error.text();
}

// Missing, not an integer, or beyond the signed 64-bit range: 0.
std::int64_t checked_at_of(const json::Value& cached) {
  const json::Value* at = cached.find("checked_at");
  if (at == nullptr) return 0;
  if (const auto* i = at->as_i64()) return *i;
  if (const auto* u = at->as_u64()) {
    return *u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0 : static_cast<std::int64_t>(*u);
  }
  return 0;
}

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

bool is_fresh(const json::Value& cached, std::int64_t now_ms) {
  if (cached.as_object() == nullptr) return false;
  const json::Value* state = cached.find("state");
  if (state == nullptr || state->as_string() == nullptr || *state->as_string() != "signed_in") return false;
  const json::Value* stale = cached.find("stale");
  if (stale == nullptr || stale->as_bool() == nullptr || *stale->as_bool()) return false;
  return saturating_sub(now_ms, checked_at_of(cached)) < kAccountCacheFreshMs;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The relay's tokens are three lower-case letters and "_", the session id, ".", a secret.
bool token_holds_session(std::string_view token, std::string_view id) {
  constexpr std::size_t kPrefix = 4;
  if (token.size() <= kPrefix || token[kPrefix - 1] != '_') return false;
  for (std::size_t i = 0; i + 1 < kPrefix; ++i) {
    if (token[i] < 'a' || token[i] > 'z') return false;
  }
  const auto rest = token.substr(kPrefix);
  const auto dot = rest.find('.');
  if (dot == std::string_view::npos) return false;
  return rest.substr(0, dot) == id;
}

}  // namespace

ApiError signed_out_error() {
  ApiError error = ApiError::new_(401, "signed_out", "You're signed out of your Quorvel account.", "");
  error.hint = std::nullopt;
  return error;
}

ApiError not_signed_in_error() {
  return ApiError::new_(401, "signed_out", "This PC isn't signed in to a Quorvel account.", "Press Sign in first.");
}

ApiError keychain_unavailable_error(const KeychainError& error) {
  return ApiError::new_(503, "keychain_unavailable", "Quorvel couldn't use this computer's keychain: " + error.fmt(),
                        "Unlock the keychain (or allow Quorvel to use it), then try again.");
}

Result<std::optional<std::string>, EngineError> read_account_session(SecretStore& secrets) {
  auto token = secrets.get(kAccountSessionEntry);
  if (!token) return fail(EngineError(keychain_unavailable_error(token.error())));
  return std::move(*token);
}

Result<void, EngineError> check_session_id(std::string_view id) {
  const bool fits = !id.empty() && id.size() <= kMaxSessionIdBytes;
  bool allowed = fits;
  for (char c : id) {
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '-' && c != '_') allowed = false;
  }
  if (!allowed) return fail(EngineError(EngineError::Invalid{"That session id doesn't look right."}));
  return {};
}

QuorAccount::QuorAccount(const Engine& engine, const Clock& clock, std::shared_ptr<AccountRelay> relay)
    : engine_(engine), clock_(clock), relay_(std::move(relay)) {
  if (!relay_) relay_ = no_account_relay();
}

boost::asio::awaitable<json::Value> QuorAccount::account_status(bool refresh) {
  json::Value last_failure;
  std::optional<json::Value> pending;
  {
    auto slot = sign_in_.lock();
    if (slot->under_way()) {
      pending = json::Value(json::Object{
          {"expires_at", slot->expires_at},
          {"started_at", json::Value(slot->started_at)},
          {"state", json::Value("pending")},
          {"url", slot->url ? json::Value(*slot->url) : json::Value(nullptr)},
      });
    } else if (slot->last_failure) {
      last_failure = error_object(slot->last_failure->message, slot->last_failure->hint);
    }
  }
  if (pending) co_return std::move(*pending);

  auto engine = engine_.upgrade();
  if (!engine) co_return answer("signed_out", std::move(last_failure));
  auto session = co_await read_session(*engine);
  if (!session) co_return answer("signed_out", error_object(session.error()));
  if (!*session) co_return answer("signed_out", std::move(last_failure));

  if (!refresh) {
    auto cached = co_await read_cache(*engine);
    if (cached && is_fresh(*cached, clock_.now_ms())) co_return std::move(*cached);
  }

  std::string method = "GET";
  std::string path = "/v1/account";
  auto fetched = co_await account_request(std::move(method), std::move(path), std::nullopt, std::move(**session));
  if (fetched) {
    json::Value status = std::move(*fetched);
    if (auto* object = status.as_object()) {
      object->erase("csrf_token");
      (*object)["state"] = json::Value("signed_in");
      (*object)["stale"] = json::Value(false);
      (*object)["checked_at"] = json::Value(clock_.now_ms());
    }
    auto job = [db = engine->db(), text = json::write_compact(status)] {
      return store::write_setting_json(*db, kAccountCacheKey, text);
    };
    // The caller gets the fresh answer even when it couldn't be cached.
    (void)co_await run_blocking(std::move(job));
    co_return status;
  }

  const EngineError& error = fetched.error();
  const auto code = api_code(error);
  if (code == "account_disabled") co_return answer("disabled", error_object(error));
  if (code == "signed_out") co_return answer("signed_out", error_object(error));

  auto cached = co_await read_cache(*engine);
  if (cached && cached->as_object() != nullptr) {
    (*cached->as_object())["stale"] = json::Value(true);
    (*cached->as_object())["error"] = error_object(error_text(error), std::string(kCachedHint));
    co_return std::move(*cached);
  }
  co_return json::Value(json::Object{
      {"account", json::Value(nullptr)},
      {"error", error_object(error_text(error), std::string(kNothingCachedHint))},
      {"stale", json::Value(true)},
      {"state", json::Value("signed_in")},
  });
}

boost::asio::awaitable<Result<void, EngineError>> QuorAccount::forget_account_session() {
  auto engine = engine_.upgrade();
  if (!engine) co_return fail(EngineError(EngineError::Unavailable{"the engine is shutting down"}));
  auto forget = [secrets = engine->secrets()] { return secrets->delete_(kAccountSessionEntry); };
  auto forgot = co_await rt::run_blocking(std::move(forget));
  if (!forgot) {
    log::warn(kLogTarget, "couldn't forget the account session", {{"error", forgot.error().text()}});
  } else if (!*forgot) {
    log::warn(kLogTarget, "couldn't forget the account session", {{"error", forgot->error().fmt()}});
  }
  auto job = [db = engine->db()] { return store::write_setting_json(*db, kAccountCacheKey, "null"); };
  co_return co_await run_blocking(std::move(job));
}

boost::asio::awaitable<Result<json::Value, EngineError>> QuorAccount::account_request(std::string method,
                                                                                    std::string path,
                                                                                    std::optional<json::Value> body,
                                                                                    std::string session) {
  auto reply = co_await relay_->request(std::move(method), std::move(path), std::move(body), std::move(session));
  if (reply) co_return reply;
  const auto* api = std::get_if<EngineError::Api>(&reply.error().kind);
  if (api == nullptr || api->error.status != 401) co_return reply;
  // The relay no longer knows the session: this PC stops offering it.
  (void)co_await forget_account_session();
  co_return fail(EngineError(signed_out_error()));
}

boost::asio::awaitable<Result<void, EngineError>> QuorAccount::revoke_account_session(std::string id) {
  auto checked = check_session_id(id);
  if (!checked) co_return fail(std::move(checked).error());
  auto engine = engine_.upgrade();
  if (!engine) co_return fail(EngineError(EngineError::Unavailable{"the engine is shutting down"}));
  auto session = co_await read_session(*engine);
  if (!session) co_return fail(std::move(session).error());
  if (!*session) co_return fail(EngineError(not_signed_in_error()));
  const bool own = token_holds_session(**session, id);
  std::string method = "DELETE";
  std::string path = "/v1/account/sessions/" + id;
  auto revoked = co_await account_request(std::move(method), std::move(path), std::nullopt, std::move(**session));
  if (!revoked) co_return fail(std::move(revoked).error());
  if (own) (void)co_await account_status(true);
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<Result<std::optional<std::string>, EngineError>> QuorAccount::read_session(
    Engine engine) const {
  // The secret store may block (it talks to the OS keychain).
  auto job = [secrets = engine.secrets()] { return read_account_session(*secrets); };
  auto read = co_await rt::run_blocking(std::move(job));
  if (!read) co_return fail(EngineError(EngineError::Internal{read.error().text()}));
  co_return std::move(*read);
}

boost::asio::awaitable<std::optional<json::Value>> QuorAccount::read_cache(Engine engine) const {
  auto job = [db = engine.db()] { return store::read_setting(*db, kAccountCacheKey); };
  auto row = co_await run_blocking(std::move(job));
  if (!row || !*row) co_return std::nullopt;
  auto value = json::parse(**row);
  if (!value) co_return std::nullopt;
  co_return std::move(*value);
}

}  // namespace qv::engine
