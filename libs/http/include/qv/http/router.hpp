#pragma once
// The router of the local server: path templates with `{param}` and a non-empty
// `{*rest}` at the end, methods per path, layers, body limits, routers served under a
// prefix and fallbacks.
//
// Matching: a literal segment beats a parameter, which beats a catch-all. A GET route
// also answers HEAD. A path that exists without the request's method answers 405 with
// Allow. A layer wraps only what the router holds when it is applied: every method's
// handler, every path's 405 answer and the fallback.
//
// Built on one task, then shared read-only (std::shared_ptr<const Router>); handle() may
// run on any runtime thread at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/http/handler.hpp"
#include "qv/result.hpp"

namespace qv::http {

// A registration the router refuses: the same method twice on one path, two templates
// it cannot tell apart, or a malformed template. A programming error of the route set.
struct RouteError {
  std::string message;
};

struct RouteInfo {
  std::string path;  // the template
  std::vector<std::string> methods;
};

class Router {
 public:
  Router();
  ~Router();
  Router(Router&&) noexcept;
  Router& operator=(Router&&) noexcept;
  Router(const Router&);
  Router& operator=(const Router&);

  [[nodiscard]] Result<void, RouteError> add(std::string_view method, std::string_view path, Handler handler);
  // Routes on one path join; each method keeps its own handler and layers.
  [[nodiscard]] Result<void, RouteError> merge(Router other);
  // Serves `inner` under `prefix` ("/api/v1"): the prefix is removed from the path
  // before the inner router's layers run, and its fallback answers the prefix itself and
  // every path below it that none of its routes match.
  [[nodiscard]] Result<void, RouteError> nest(std::string_view prefix, Router inner);

  void layer(const Layer& layer);
  // Records the largest body a route accepts; a layer like any other.
  void body_limit(std::uint64_t bytes);
  // Answers paths that match no route. The default answers 404 with an empty body.
  void fallback(Handler handler);

  [[nodiscard]] boost::asio::awaitable<Response> handle(Request request) const;

  // Registered templates with their methods, in registration order.
  [[nodiscard]] std::vector<RouteInfo> routes() const;

  struct Endpoint;
  struct Nested;

 private:
  std::vector<Endpoint> endpoints_;
  std::vector<Nested> nested_;
  Handler fallback_;
  bool custom_fallback_ = false;
};

// Wraps a handler in a layer; what Router::layer does to each handler.
[[nodiscard]] Handler wrap(const Layer& layer, Handler inner);

// The default fallback: 404 with an empty body.
[[nodiscard]] boost::asio::awaitable<Response> not_found_empty(Request request);

}  // namespace qv::http
