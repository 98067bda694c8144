// The assembled router: layer order, per-route body limits, the clip guard, fallbacks.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>

#include "qv/errors/api_error.hpp"
#include "qv/server/routes/router_assembly.hpp"
#include "qv/server/routes/top_handlers.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;
using http::Handler;
using http::Request;
using http::Response;

struct RemoteMark {};

// Answers "route|limit|path".
asio::awaitable<Response> echo(Request request) {
  Response r = Response::empty(200);
  r.body = request.route + "|" + (request.body_limit ? std::to_string(*request.body_limit) : std::string("-")) + "|" +
           request.path;
  co_return r;
}

// Lets through requests with "Authorization: ok" and notes the path it saw.
asio::awaitable<Response> auth(Request request, const Handler& next) {
  if (request.headers.get("authorization") != std::optional<std::string_view>("ok")) {
    co_return Response::from_error(ApiError{401, "unauthorized", "Sign in.", std::nullopt, std::nullopt});
  }
  const std::string seen = request.path;
  Response r = co_await next(std::move(request));
  r.headers.set("x-auth-saw", seen);
  co_return r;
}

// The clip guard as the authentication module builds it: local callers only.
asio::awaitable<Response> clips_guard(Request request, const Handler& next) {
  const bool remote = request.extension<RemoteMark>() != nullptr;
  if (remote || !request.peer || !http::is_loopback_ip(request.peer->ip)) {
    co_return Response::from_error(ApiError::with_hint(403, "forbidden", "Clips are managed at this computer.",
                                                       "Open Quorvel on the PC to browse, edit or send clips."));
  }
  co_return co_await next(std::move(request));
}

RouteFamily methods(std::vector<std::pair<std::string, std::string>> routes) {
  return [routes](http::Router& router) -> Result<void, http::RouteError> {
    for (const auto& [method, path] : routes) QV_TRY(router.add(method, path, &echo));
    return {};
  };
}

TopRoutes route_set() {
  TopRoutes t;
  t.api.main = {
      methods({{"GET", "/status"}, {"GET", "/media"}, {"GET", "/plugins"}, {"GET", "/goals"}, {"PUT", "/goals/{id}"}}),
      get_routes({{"/openapi.json", json_document([] { return json::Value(std::string("doc")); })}})};
  t.api.clips =
      methods({{"GET", "/clips"}, {"GET", "/clips/jobs"}, {"GET", "/clips/{id}"}, {"GET", "/clips/{id}/captions.srt"}});
  t.api.plugins = methods({{"GET", "/plugins/catalog"}, {"GET", "/plugins/{id}"}});
  t.api.clips_guard = &clips_guard;
  t.uploads.media = &echo;
  t.uploads.export_ = &echo;
  t.uploads.plugins = &echo;
  t.uploads.tips_brand_put = &echo;
  t.uploads.tips_brand_delete = &echo;
  t.uploads.import = &echo;
  t.auth = &auth;
  t.overlay_socket = &echo;
  t.pages = get_routes({{"/", &echo},
                        {"/app", &echo},
                        {"/app/", &echo},
                        {"/app/{*path}", &echo},
                        {"/o/{token}", &echo},
                        {"/o/{token}/", &echo},
                        {"/o/{token}/{*path}", &echo}});
  return t;
}

struct Sent {
  std::string method = "GET";
  std::string path;
  std::string host = "127.0.0.1:47820";
  bool signed_in = true;
  std::string peer = "127.0.0.1";
  bool remote = false;
};

Response send(const http::Router& router, const Sent& s) {
  Request request;
  request.method = s.method;
  http::set_target(request, s.path);
  if (!s.host.empty()) request.headers.add("Host", s.host);
  if (s.signed_in) request.headers.add("Authorization", "ok");
  request.peer = http::PeerAddress{s.peer, 40000};
  if (s.remote) request.set_extension(RemoteMark{});
  asio::io_context io;
  std::optional<Response> out;
  asio::co_spawn(io, router.handle(std::move(request)), [&](std::exception_ptr e, Response r) {
    if (e) std::rethrow_exception(e);
    out = std::move(r);
  });
  io.run();
  return std::move(*out);
}

TEST(Assembly, RoutesLimitsAndLayers) {
  auto router = build_router(http::OriginPolicy{{}, 47820, false}, route_set());
  ASSERT_TRUE(router.has_value()) << router.error().message;
  const std::string no_route = R"({"error":{"code":"no_route","hint":null,"message":"There's no such API route."}})";
  const std::string unauthorized = R"({"error":{"code":"unauthorized","hint":null,"message":"Sign in."}})";
  const std::string clips_refused =
      R"({"error":{"code":"forbidden","hint":"Open Quorvel on the PC to browse, edit or send clips.","message":"Clips are managed at this computer."}})";
  struct Case {
    Sent sent;
    int status;
    std::string body;
    std::string auth_saw;  // "" when the auth layer didn't pass it on
    std::string allow = "";
  };
  const Case cases[] = {
      {{.path = "/api/v1/status"}, 200, "/status|1048576|/status", "/status"},
      {{.method = "HEAD", .path = "/api/v1/status"}, 200, "/status|1048576|/status", "/status"},
      {{.method = "POST", .path = "/api/v1/status"}, 405, "", "/status", "GET,HEAD"},
      {{.path = "/api/v1/media"}, 200, "/media|1048576|/media", "/media"},
      {{.method = "POST", .path = "/api/v1/media"}, 200, "/media|52494336|/media", "/media"},
      {{.method = "POST", .path = "/api/v1/export"}, 200, "/export|52494336|/export", "/export"},
      {{.method = "DELETE", .path = "/api/v1/media"}, 405, "", "/media", "GET,HEAD,POST"},
      {{.method = "POST", .path = "/api/v1/plugins"}, 200, "/plugins|2162688|/plugins", "/plugins"},
      {{.path = "/api/v1/plugins/catalog"}, 200, "/plugins/catalog|1048576|/plugins/catalog", "/plugins/catalog"},
      {{.method = "PUT", .path = "/api/v1/tips/brand/logo"},
       200,
       "/tips/brand/{kind}|3065536|/tips/brand/logo",
       "/tips/brand/logo"},
      {{.path = "/api/v1/tips/brand/logo"}, 405, "", "/tips/brand/logo", "PUT,DELETE"},
      {{.path = "/api/v1/tips/brand/logo", .signed_in = false}, 401, unauthorized, ""},
      {{.method = "POST", .path = "/api/v1/import"}, 200, "/import|2147549184|/import", "/import"},
      {{.method = "PUT", .path = "/api/v1/goals/4"}, 200, "/goals/{id}|1048576|/goals/4", "/goals/4"},
      {{.path = "/api/v1/openapi.json"}, 200, "\"doc\"", "/openapi.json"},
      {{.path = "/api/v1/nope"}, 404, no_route, "/nope"},
      {{.path = "/api/v1"}, 404, no_route, "/"},
      {{.path = "/api/v1/nope", .signed_in = false}, 401, unauthorized, ""},
      {{.path = "/nope"}, 404, "", ""},
      {{.path = "/app/"}, 200, "/app/|-|/app/", ""},
      {{.path = "/app/x.js"}, 200, "/app/{*path}|-|/app/x.js", ""},
      {{.method = "POST", .path = "/app"}, 405, "", "", "GET,HEAD"},
      {{.path = "/o/t/ws"}, 200, "/o/{token}/ws|-|/o/t/ws", ""},
      {{.path = "/o/t/w"}, 200, "/o/{token}/{*path}|-|/o/t/w", ""},
      {{.path = "/api/v1/clips/jobs"}, 200, "/clips/jobs|1048576|/clips/jobs", "/clips/jobs"},
      {{.path = "/api/v1/clips/9/captions.srt"},
       200,
       "/clips/{id}/captions.srt|1048576|/clips/9/captions.srt",
       "/clips/9/captions.srt"},
      {{.path = "/api/v1/clips/9", .peer = "192.168.1.5"}, 403, clips_refused, "/clips/9"},
      {{.path = "/api/v1/clips", .remote = true}, 403, clips_refused, "/clips"},
      {{.path = "/api/v1/status", .peer = "192.168.1.5"}, 200, "/status|1048576|/status", "/status"},
      {{.path = "/api/v1/status", .host = "evil.com"}, 403, "", ""},
      {{.path = "/nope", .host = ""}, 403, "", ""},
  };
  for (const auto& c : cases) {
    const Response r = send(*router, c.sent);
    const std::string label = c.sent.method + " " + c.sent.path;
    EXPECT_EQ(r.status, c.status) << label;
    if (c.status != 403 || !c.body.empty()) {
      EXPECT_EQ(r.body, c.body) << label;
    }
    EXPECT_EQ(std::string(r.headers.get("x-auth-saw").value_or("")), c.auth_saw) << label;
    EXPECT_EQ(std::string(r.headers.get("allow").value_or("")), c.allow) << label;
  }
}

TEST(Assembly, ConflictsStopTheAssembly) {
  TopRoutes t = route_set();
  t.api.store = methods({{"GET", "/status"}});  // already in the main list
  EXPECT_FALSE(build_router(http::OriginPolicy{}, t).has_value());
  TopRoutes v = route_set();
  v.api.clips_guard = nullptr;  // clip routes without their guard
  EXPECT_FALSE(build_router(http::OriginPolicy{}, v).has_value());
  TopRoutes u = route_set();
  u.api.main.push_back(methods({{"POST", "/media"}}));  // the upload route's own method
  EXPECT_FALSE(build_router(http::OriginPolicy{}, u).has_value());
}

TEST(Assembly, DescriptionDocumentIsBuiltOnce) {
  int builds = 0;
  const Handler doc = json_document([&builds] {
    ++builds;
    json::Object o;
    o.emplace("openapi", json::Value(std::string("3.1.0")));
    o.emplace("b", json::Value(true));
    return json::Value(std::move(o));
  });
  http::Router router;
  ASSERT_TRUE(router.add("GET", "/openapi.json", doc).has_value());
  const Response first = send(router, {.path = "/openapi.json"});
  const Response second = send(router, {.path = "/openapi.json"});
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, R"({"b":true,"openapi":"3.1.0"})");
  EXPECT_EQ(second.body, first.body);
  EXPECT_EQ(first.headers.get("content-type"), std::optional<std::string_view>("application/json"));
}

}  // namespace
}  // namespace qv::server
