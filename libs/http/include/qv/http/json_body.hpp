#pragma once
// The JSON body extractor every route with a JSON body reads it through. Checks, in
// order: the declared length, the Content-Type, the bytes that arrive under the route's
// limit, then the JSON text with the body type's reader. Runs in the request's task.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/http/request.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::http {

inline constexpr std::uint64_t kJsonBodyLimit = 1'048'576;
inline constexpr const char* kTooLargeMessage = "The request is too big; the limit is 1024 KB.";
inline constexpr const char* kWrongContentTypeMessage = "Send JSON with the header Content-Type: application/json.";
inline constexpr const char* kNotJsonMessage = "The request isn't valid JSON.";
inline constexpr const char* kDataErrorPrefix =
    "A field is missing or wrong: Failed to deserialize the JSON body into the target type: ";

// A declared length above 1,048,576 bytes drops the body unread, yields once and
// answers 413 too_large; otherwise the request comes back unchanged.
[[nodiscard]] boost::asio::awaitable<Result<Request, ApiError>> check_body_size(Request request);

// application/json or application/…+json (any case, parameters ignored), visible ASCII.
[[nodiscard]] bool is_json_content_type(const Headers& headers);

// Steps up to the parse: the body's bytes, or the 413/415 answer. Takes the body over.
// Await it at once; `request` must outlive the wait.
[[nodiscard]] boost::asio::awaitable<Result<std::string, ApiError>> collect_json_body(Request& request);

// 400 invalid: "The request isn't valid JSON." for syntax and EOF errors, otherwise the
// data-error message with the path and position.
[[nodiscard]] ApiError json_body_error(const json::Error& error);

// The body as a T (a record, json::Object for any object, json::Value for any value),
// or the ApiError that ends the request. Await it at once; `request` must outlive it.
template <json::Encodable T>
[[nodiscard]] boost::asio::awaitable<Result<T, ApiError>> json_body(Request& request) {
  auto bytes = co_await collect_json_body(request);
  if (!bytes) co_return fail(std::move(bytes).error());
  auto value = json::read_text<T>(*bytes);
  if (!value) co_return fail(json_body_error(value.error()));
  co_return std::move(*value);
}

}  // namespace qv::http
