#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/errors/error_response.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"

namespace qv {

ErrorResponse ApiError::to_response(const ApiError& error) {
  json::Object inner;
  inner.emplace("code", json::Value(error.code));
  inner.emplace("hint", error.hint ? json::Value(*error.hint) : json::Value(nullptr));
  inner.emplace("message", json::Value(error.message));
  json::Object outer;
  outer.emplace("error", json::Value(std::move(inner)));

  ErrorResponse response;
  response.status = error.status;
  response.body = json::write_compact(json::Value(std::move(outer)));
  if (error.retry_after) response.retry_after = std::to_string(*error.retry_after);
  return response;
}

}  // namespace qv
