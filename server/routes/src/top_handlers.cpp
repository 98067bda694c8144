#include "qv/server/routes/top_handlers.hpp"

#include <memory>
#include <mutex>

#include "qv/errors/api_error.hpp"
#include "qv/json/write.hpp"

namespace qv::server {

namespace asio = boost::asio;

asio::awaitable<http::Response> api_fallback(http::Request) {
  co_return http::Response::from_error(
      ApiError{404, "no_route", "There's no such API route.", std::nullopt, std::nullopt});
}

namespace {

struct Document {
  std::function<json::Value()> build;
  std::once_flag once;
  json::Value value;
};

asio::awaitable<http::Response> serve_document(std::shared_ptr<Document> doc, http::Request) {
  std::call_once(doc->once, [&] { doc->value = doc->build(); });
  co_return http::Response::json(200, json::write_compact(doc->value));
}

}  // namespace

http::Handler json_document(std::function<json::Value()> build) {
  auto doc = std::make_shared<Document>();
  doc->build = std::move(build);
  return [doc](http::Request request) { return serve_document(doc, std::move(request)); };
}

}  // namespace qv::server
