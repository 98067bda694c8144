#include "qv/http/response.hpp"

#include "qv/errors/api_error.hpp"
#include "qv/errors/error_response.hpp"

namespace qv::http {

Response Response::empty(std::uint16_t status) {
  Response r;
  r.status = status;
  return r;
}

Response Response::json(std::uint16_t status, std::string body) {
  Response r;
  r.status = status;
  r.headers.set("content-type", "application/json");
  r.body = std::move(body);
  return r;
}

Response Response::from_error(const ApiError& error) {
  ErrorResponse rendered = ApiError::to_response(error);
  Response r = json(rendered.status, std::move(rendered.body));
  if (rendered.retry_after) {
    r.headers.set(std::string(ErrorResponse::retry_after_header), std::move(*rendered.retry_after));
  }
  return r;
}

Response Response::take_upgrade(UpgradeHandler handler) {
  Response r;
  r.status = 101;
  r.upgrade = std::move(handler);
  return r;
}

}  // namespace qv::http
