#pragma once
// The handlers at the top of the API: the answer for paths no route matches, and the
// description documents. Any runtime thread.
#include <functional>

#include "qv/http/handler.hpp"
#include "qv/json/value.hpp"

namespace qv::server {

// 404 no_route "There's no such API route.", no hint.
[[nodiscard]] boost::asio::awaitable<http::Response> api_fallback(http::Request request);

// Builds the document on the first request (once, also when the first requests race)
// and answers it as compact JSON on every request.
[[nodiscard]] http::Handler json_document(std::function<json::Value()> build);

}  // namespace qv::server
