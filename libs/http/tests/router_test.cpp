// The router on its own: matching, methods, layers, limits, prefixes and fallbacks.
#include "qv/http/router.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <string>
#include <vector>

#include "qv/rt/block_on.hpp"

namespace qv::http {
namespace {

namespace asio = boost::asio;

// Answers 200 with "name|route|k=v,…|limit" so a test sees who answered and what it saw.
asio::awaitable<Response> echo(std::string name, Request request) {
  std::string body = name + "|" + request.route + "|";
  for (const auto& [k, v] : request.params) body += k + "=" + v + ",";
  body += "|" + (request.body_limit ? std::to_string(*request.body_limit) : std::string("-"));
  body += "|" + request.path;
  Response r = Response::empty(200);
  r.body = std::move(body);
  co_return r;
}

Handler named(std::string name) {
  return [name](Request request) { return echo(name, std::move(request)); };
}

// A layer that appends its mark to the body, so the order of layers shows.
asio::awaitable<Response> mark(std::string tag, Request request, const Handler& next) {
  Response r = co_await next(std::move(request));
  r.body += "<" + tag;
  co_return r;
}

Layer marking(std::string tag) {
  return [tag](Request request, const Handler& next) { return mark(tag, std::move(request), next); };
}

Response run(const Router& router, std::string method, std::string path) {
  asio::io_context io;
  Request request;
  request.method = std::move(method);
  set_target(request, std::move(path));
  auto task = router.handle(std::move(request));
  std::optional<Response> out;
  asio::co_spawn(io, std::move(task), [&](std::exception_ptr e, Response r) {
    if (e) std::rethrow_exception(e);
    out = std::move(r);
  });
  io.run();
  return std::move(*out);
}

Router page_routes() {
  Router r;
  for (const char* path :
       {"/", "/app", "/app/", "/app/{*path}", "/o/{token}", "/o/{token}/", "/o/{token}/{*path}", "/o/{token}/ws",
        "/clips/jobs", "/clips/{id}", "/clips/{id}/captions", "/clips/{id}/captions.srt"}) {
    EXPECT_TRUE(r.add("GET", path, named(path)).has_value()) << path;
  }
  return r;
}

TEST(Router, MatchesByPrecedence) {
  const Router router = page_routes();
  struct Case {
    const char* path;
    const char* body_start;  // handler|template|params
  };
  const Case cases[] = {
      {"/", "/|/||"},
      {"/app", "/app|/app||"},
      {"/app/", "/app/|/app/||"},
      {"/app/main.js", "/app/{*path}|/app/{*path}|path=main.js,|"},
      {"/app/a/b/c.css", "/app/{*path}|/app/{*path}|path=a/b/c.css,|"},
      {"/o/tok", "/o/{token}|/o/{token}|token=tok,|"},
      {"/o/tok/", "/o/{token}/|/o/{token}/|token=tok,|"},
      {"/o/tok/ws", "/o/{token}/ws|/o/{token}/ws|token=tok,|"},
      {"/o/tok/ws2", "/o/{token}/{*path}|/o/{token}/{*path}|token=tok,path=ws2,|"},
      {"/o/tok/ws/x", "/o/{token}/{*path}|/o/{token}/{*path}|token=tok,path=ws/x,|"},
      {"/clips/jobs", "/clips/jobs|/clips/jobs||"},
      {"/clips/7", "/clips/{id}|/clips/{id}|id=7,|"},
      {"/clips/a%20b", "/clips/{id}|/clips/{id}|id=a b,|"},
      {"/clips/7/captions", "/clips/{id}/captions|"},
      {"/clips/7/captions.srt", "/clips/{id}/captions.srt|"},
  };
  for (const auto& c : cases) {
    const Response r = run(router, "GET", c.path);
    EXPECT_EQ(r.status, 200) << c.path;
    EXPECT_TRUE(r.body.starts_with(c.body_start)) << c.path << " answered " << r.body;
  }
  // No route: the default fallback, 404 with no body. A parameter never matches empty.
  for (const char* path : {"/nothing", "/o/", "/clips//captions", "/app//"}) {
    const Response r = run(router, "GET", path);
    if (std::string(path) == "/app//") {
      EXPECT_EQ(r.status, 200) << path;  // the catch-all takes "/"
      continue;
    }
    EXPECT_EQ(r.status, 404) << path;
    EXPECT_EQ(r.body, "") << path;
  }
}

TEST(Router, MethodsHeadAndAllow) {
  Router router;
  ASSERT_TRUE(router.add("GET", "/status", named("status")).has_value());
  ASSERT_TRUE(router.add("PUT", "/tips/brand/{kind}", named("put")).has_value());
  ASSERT_TRUE(router.add("DELETE", "/tips/brand/{kind}", named("delete")).has_value());
  ASSERT_TRUE(router.add("GET", "/media", named("list")).has_value());
  ASSERT_TRUE(router.add("HEAD", "/own-head", named("head")).has_value());
  ASSERT_TRUE(router.add("GET", "/own-head", named("get")).has_value());
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* allow;  // "" when the answer has none
    const char* who;
  };
  const Case cases[] = {
      {"GET", "/status", 200, "", "status"},
      {"HEAD", "/status", 200, "", "status"},
      {"POST", "/status", 405, "GET,HEAD", ""},
      {"get", "/status", 405, "GET,HEAD", ""},
      {"GET", "/tips/brand/logo", 405, "PUT,DELETE", ""},
      {"PUT", "/tips/brand/logo", 200, "", "put"},
      {"DELETE", "/media", 405, "GET,HEAD", ""},
      {"HEAD", "/own-head", 200, "", "head"},
      {"POST", "/own-head", 405, "HEAD,GET", ""},
  };
  for (const auto& c : cases) {
    const Response r = run(router, c.method, c.path);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(std::string(r.headers.get("allow").value_or("")), c.allow) << c.method << " " << c.path;
    EXPECT_TRUE(r.body.starts_with(c.who)) << c.method << " " << c.path;
  }
}

TEST(Router, RefusesConflictsAndBadTemplates) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> first;
    const char* method;
    const char* path;
  };
  const Case cases[] = {
      {{{"GET", "/status"}}, "GET", "/status"},
      {{{"GET", "/goals/{id}"}}, "GET", "/goals/{name}"},
      {{{"GET", "/app/{*path}"}}, "GET", "/app/{*rest}"},
      {{}, "GET", "status"},
      {{}, "GET", "/a/{*rest}/b"},
      {{}, "GET", "/a/{}"},
      {{}, "GET", "/a/x{id}"},
      {{}, "GET", "/a/{bad-name}"},
      {{}, "", "/a"},
  };
  for (const auto& c : cases) {
    Router router;
    for (const auto& [m, p] : c.first) ASSERT_TRUE(router.add(m, p, named(p)).has_value());
    EXPECT_FALSE(router.add(c.method, c.path, named("x")).has_value()) << c.path;
  }
  // Across a merge too: the same method twice on one path.
  Router a;
  ASSERT_TRUE(a.add("GET", "/media", named("list")).has_value());
  Router b;
  ASSERT_TRUE(b.add("GET", "/media", named("again")).has_value());
  EXPECT_FALSE(a.merge(std::move(b)).has_value());
}

// The shape of the server's router: limits applied before merges, the API router nested
// under /api/v1 behind its own layer and fallback, the outer layer over everything.
TEST(Router, LayersLimitsAndPrefix) {
  Router api;
  ASSERT_TRUE(api.add("GET", "/media", named("list")).has_value());
  ASSERT_TRUE(api.add("GET", "/goals/{id}", named("goal")).has_value());
  api.body_limit(1'048'576);
  Router uploads;
  ASSERT_TRUE(uploads.add("POST", "/media", named("upload")).has_value());
  uploads.body_limit(52'494'336);
  ASSERT_TRUE(api.merge(std::move(uploads)).has_value());
  api.fallback([](Request) -> asio::awaitable<Response> { co_return Response::empty(499); });
  api.layer(marking("auth"));
  Router late;
  ASSERT_TRUE(late.add("GET", "/late", named("late")).has_value());
  ASSERT_TRUE(api.merge(std::move(late)).has_value());  // merged after the layer: not wrapped

  Router top;
  ASSERT_TRUE(top.nest("/api/v1", std::move(api)).has_value());
  ASSERT_TRUE(top.add("GET", "/app", named("app")).has_value());
  top.layer(marking("host"));

  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"GET", "/api/v1/media", 200, "list|/media||1048576|/media<auth<host"},
      {"POST", "/api/v1/media", 200, "upload|/media||52494336|/media<auth<host"},
      {"GET", "/api/v1/goals/9", 200, "goal|/goals/{id}|id=9,|1048576|/goals/9<auth<host"},
      {"GET", "/api/v1/goals/9?x=1", 200, "goal|/goals/{id}|id=9,|1048576|/goals/9<auth<host"},
      {"DELETE", "/api/v1/media", 405, "<auth<host"},
      {"GET", "/api/v1/late", 200, "late|/late||-|/late<host"},
      {"GET", "/api/v1", 499, "<auth<host"},
      {"GET", "/api/v1/", 499, "<auth<host"},
      {"GET", "/api/v1/nope", 499, "<auth<host"},
      {"GET", "/api/v1x", 404, "<host"},
      {"GET", "/app", 200, "app|/app||-|/app<host"},
      {"GET", "/elsewhere", 404, "<host"},
  };
  for (const auto& c : cases) {
    const Response r = run(top, c.method, c.path);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(r.body, c.body) << c.method << " " << c.path;
  }
}

}  // namespace
}  // namespace qv::http
