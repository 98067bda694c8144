#include "qv/errors/api_error.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "overloaded.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/errors/log_internal_error.hpp"
#include "qv/errors/store_error.hpp"
#include "storage_error_log.hpp"

namespace qv {

using detail::Overloaded;

namespace {

constexpr std::string_view kReloadHint = "Reload the page; it may have been deleted.";
constexpr std::string_view kConnectHint = "Connect the account in Settings \u2192 Accounts.";
constexpr std::string_view kReconnectHint = "Reconnect the account in Settings \u2192 Accounts.";
constexpr std::string_view kCheckConnectionHint = "Check your connection and try again.";
constexpr std::string_view kInternalMessage = "Something went wrong inside Quorvel.";
constexpr std::string_view kInternalHint =
    "Try again. If it keeps happening, use Report a problem in Settings.";
constexpr std::string_view kStorageMessage = "Quorvel couldn't read or save its data.";
constexpr std::string_view kStorageHint = "Check there's free disk space, then try again.";
constexpr std::string_view kDesignChangedMessage =
    "This design changed in another screen. Reload to get the latest.";
constexpr std::string_view kDesignChangedHint =
    "Your edits here are not saved. Reload, then make them again.";
constexpr std::string_view kChangedMessage =
    "This changed in another screen. Reload to get the latest.";

ApiError plain(std::uint16_t status, std::string_view code, std::string message) {
  return ApiError{status, code, std::move(message), std::nullopt, std::nullopt};
}

ApiError not_found(const std::string& what) {
  return ApiError::with_hint(404, "not_found", "That " + what + " doesn't exist.", kReloadHint);
}

bool is_http_status(std::uint16_t status) { return status >= 100 && status <= 999; }

}  // namespace

ApiError ApiError::new_(std::uint16_t status, std::string_view code, std::string message,
                        std::string hint) {
  return ApiError{status, code, std::move(message), std::move(hint), std::nullopt};
}

ApiError ApiError::invalid(std::string message) {
  return plain(400, "invalid", std::move(message));
}

ApiError ApiError::with_hint(ApiError error, std::string hint) {
  error.hint = std::move(hint);
  return error;
}

ApiError ApiError::with_hint(std::uint16_t status, std::string_view code, std::string message,
                             std::string_view hint) {
  return ApiError{status, code, std::move(message), std::string(hint), std::nullopt};
}

ApiError ApiError::from_connector_error(const ConnectorError& error) {
  using E = ConnectorError;
  std::string message = error.text();
  auto unavailable = [&](std::optional<std::string_view> hint) {
    ApiError e = plain(422, "unavailable", std::move(message));
    if (hint) e.hint = std::string(*hint);
    return e;
  };
  return std::visit(
      Overloaded{
          [&](const E::NotConnected&) { return unavailable(kConnectHint); },
          [&](const E::Unsupported&) { return unavailable(std::nullopt); },
          [&](const E::RateLimited& k) {
            ApiError e = plain(429, "platform_rate_limited", std::move(message));
            // A zero wait would invite an immediate retry; ask for at least a second.
            e.retry_after = std::max<std::uint64_t>(k.seconds, 1);
            return e;
          },
          [&](const E::SignInAgain&) { return unavailable(kReconnectHint); },
          [&](const E::MissingPermission&) { return unavailable(kReconnectHint); },
          [&](const E::Refused&) { return unavailable(std::nullopt); },
          [&](const E::Unreachable&) {
            return with_hint(502, "platform_unreachable", std::move(message),
                             kCheckConnectionHint);
          },
      },
      error.kind);
}

ApiError ApiError::from_engine_error(const EngineError& error) {
  using E = EngineError;
  return std::visit(
      Overloaded{
          [](const E::Unavailable& k) { return plain(422, "unavailable", k.message); },
          [](const E::Invalid& k) { return invalid(k.message); },
          [](const E::Conflict& k) { return plain(409, "conflict", k.message); },
          [](const E::RateLimited& k) { return plain(429, "rate_limited", k.message); },
          [](const E::NotFound& k) { return not_found(k.what); },
          [](const E::Missing& k) { return new_(404, k.code, k.message, k.hint); },
          [](const E::Api& k) {
            ApiError e = k.error;
            if (!is_http_status(e.status)) e.status = 502;
            return e;
          },
          [](const E::Platform& k) { return from_connector_error(k.error); },
          [](const E::Store& k) { return from_store_error(k.error); },
          [](const E::Internal& k) {
            log_internal_error(k.message);
            return with_hint(500, "internal", std::string(kInternalMessage), kInternalHint);
          },
      },
      error.kind);
}

ApiError ApiError::from_store_error(const StoreError& error) {
  using E = StoreError;
  if (const auto* k = std::get_if<E::NotFound>(&error.kind)) return not_found(k->name);
  if (const auto* k = std::get_if<E::Conflict>(&error.kind)) {
    return plain(409, "conflict", k->message);
  }
  if (const auto* k = std::get_if<E::Changed>(&error.kind)) {
    if (k->name == "design") {
      return with_hint(409, "design_changed", std::string(kDesignChangedMessage),
                       kDesignChangedHint);
    }
    return plain(409, "changed", std::string(kChangedMessage));
  }
  if (const auto* k = std::get_if<E::Pack>(&error.kind)) return plain(415, "bad_pack", k->message);
  log_storage_error(error.text());
  return with_hint(500, "storage", std::string(kStorageMessage), kStorageHint);
}

}  // namespace qv
