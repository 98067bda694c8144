#pragma once
// The one error record of the local API: every failure a route, extractor or layer
// reports travels as an ApiError and leaves the server through to_response.
// A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ConnectorError;
struct EngineError;
struct ErrorResponse;
struct StoreError;

struct ApiError {
  // HTTP status of the answer.
  std::uint16_t status = 500;
  // Machine code in snake_case. Always a string literal, never built at run time.
  std::string_view code;
  // A whole sentence for the user.
  std::string message;
  // What the user can do next. An empty text is a hint; only nullopt answers null.
  std::optional<std::string> hint;
  // Seconds after which a retry makes sense; when set the answer has retry-after.
  std::optional<std::uint64_t> retry_after;

  // Exactly these fields, the hint always present (possibly empty), no retry_after.
  // Spelled new_ because new is a keyword.
  [[nodiscard]] static ApiError new_(std::uint16_t status, std::string_view code,
                                     std::string message, std::string hint);

  // 400 invalid with the message and no hint.
  [[nodiscard]] static ApiError invalid(std::string message);

  // The same error with its hint replaced by the given one.
  [[nodiscard]] static ApiError with_hint(ApiError error, std::string hint);
  // A new error holding a copy of the hint, with no retry_after.
  [[nodiscard]] static ApiError with_hint(std::uint16_t status, std::string_view code,
                                          std::string message, std::string_view hint);

  // The message is the connector error's text; status, code, hint and retry_after by kind.
  [[nodiscard]] static ApiError from_connector_error(const ConnectorError& error);
  // Internal errors are logged first; the answer never carries their text.
  [[nodiscard]] static ApiError from_engine_error(const EngineError& error);
  // The 500 kinds are logged first; the answer never carries the store's own text.
  [[nodiscard]] static ApiError from_store_error(const StoreError& error);

  // Status, compact JSON body and retry-after value. Cannot fail.
  [[nodiscard]] static ErrorResponse to_response(const ApiError& error);

  friend bool operator==(const ApiError&, const ApiError&) = default;
};

}  // namespace qv
