#include "qv/http/json_body.hpp"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <string_view>

#include "ows.hpp"

namespace qv::http {

namespace asio = boost::asio;

namespace {

using detail::trim_ows;

ApiError too_large() { return ApiError{413, "too_large", kTooLargeMessage, std::nullopt, std::nullopt}; }

bool is_tchar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_tchar); }

// `name=value` pairs after the media type; a value is a token or a quoted string.
bool valid_parameters(std::string_view rest) {
  while (!rest.empty()) {
    // rest starts just after a ';'
    std::string_view param;
    std::size_t next = std::string_view::npos;
    const auto eq = rest.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = trim_ows(rest.substr(0, eq));
    if (!is_token(name)) return false;
    std::string_view after = rest.substr(eq + 1);
    after = after.substr(std::min(after.size(), after.find_first_not_of(" \t")));
    if (!after.empty() && after.front() == '"') {
      std::size_t i = 1;
      bool closed = false;
      for (; i < after.size(); ++i) {
        if (after[i] == '\\') {
          ++i;
          continue;
        }
        if (after[i] == '"') {
          closed = true;
          break;
        }
      }
      if (!closed) return false;
      const std::string_view tail = trim_ows(after.substr(i + 1));
      if (tail.empty()) return true;
      if (tail.front() != ';') return false;
      rest = tail.substr(1);
      continue;
    }
    next = after.find(';');
    param = trim_ows(after.substr(0, next));
    if (!is_token(param)) return false;
    if (next == std::string_view::npos) return true;
    rest = after.substr(next + 1);
  }
  return true;
}

}  // namespace

bool is_json_content_type(const Headers& headers) {
  const auto value = headers.get("content-type");
  if (!value) return false;
  const bool visible =
      std::all_of(value->begin(), value->end(), [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7E); });
  if (!visible) return false;
  const auto semi = value->find(';');
  const std::string_view essence = trim_ows(value->substr(0, semi));
  if (semi != std::string_view::npos && !valid_parameters(value->substr(semi + 1))) return false;
  const auto slash = essence.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view type = essence.substr(0, slash);
  const std::string_view subtype = essence.substr(slash + 1);
  if (!is_token(type) || !is_token(subtype)) return false;
  if (!iequals_ascii(type, "application")) return false;
  if (iequals_ascii(subtype, "json")) return true;
  const auto plus = subtype.rfind('+');
  return plus != std::string_view::npos && iequals_ascii(subtype.substr(plus + 1), "json");
}

asio::awaitable<Result<Request, ApiError>> check_body_size(Request request) {
  const std::uint64_t declared = request.body ? request.body->size_hint() : 0;
  if (declared <= kJsonBodyLimit) co_return request;
  request.body.reset();
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
  co_return fail(too_large());
}

asio::awaitable<Result<std::string, ApiError>> collect_json_body(Request& request) {
  auto checked = co_await check_body_size(std::move(request));
  if (!checked) co_return fail(std::move(checked).error());
  request = std::move(*checked);
  if (!is_json_content_type(request.headers)) {
    co_return fail(ApiError{415, "wrong_content_type", kWrongContentTypeMessage, std::nullopt, std::nullopt});
  }
  auto bytes = co_await read_body(request, request.body_limit.value_or(kJsonBodyLimit));
  if (!bytes) co_return fail(too_large());
  co_return std::move(*bytes);
}

ApiError json_body_error(const json::Error& error) {
  if (error.category != json::Category::Data) return ApiError::invalid(kNotJsonMessage);
  return ApiError::invalid(kDataErrorPrefix + error.text_with_path());
}

}  // namespace qv::http
