// The layers on a real router: headers, the principal handed to handlers, the audit
// calls and the clip guard inside the authentication layer.
#include "qv/server/auth/http_layers.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <string>
#include <vector>

#include "qv/http/host_guard.hpp"
#include "qv/http/request.hpp"
#include "qv/http/response.hpp"
#include "qv/http/router.hpp"
#include "qv/server/auth/remote_handler.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kExtra = "http://dev.example:5173";
const std::string kDesktop(64, 'd');
const std::string kKey = "qv_key_" + std::string(64, 'b');

// Answers 200 with the id of the key that made the call, if any.
asio::awaitable<http::Response> who(http::Request request) {
  http::Response r = http::Response::empty(200);
  const auto* key = request.extension<ApiKeyPrincipal>();
  r.body = key != nullptr ? key->id : "-";
  co_return r;
}

// Answers with a header the device must not see beside one it may.
asio::awaitable<http::Response> status(http::Request request) {
  http::Response r = http::Response::json(200, R"({"ok":true})");
  r.headers.set("set-cookie", "a=b");
  r.body += request.headers.get("host").value_or("");
  co_return r;
}

asio::awaitable<std::optional<ApiKeyPrincipal>> verify(std::string token) {
  if (token != kKey) co_return std::nullopt;
  co_return ApiKeyPrincipal{.id = "k9", .name = "bot", .scopes = {ApiKeyScope::ReadOnly}};
}

asio::awaitable<void> record(std::vector<ApiKeyUse>* log, ApiKeyUse use) {
  log->push_back(std::move(use));
  co_return;
}

class HttpLayersTest : public ::testing::Test {
 protected:
  HttpLayersTest() {
    auto ctx = std::make_shared<AuthContext>();
    ctx->policy = OriginPolicy{.extra_origins = {std::string(kExtra)}, .port = 47820, .lan = false};
    ctx->sessions = std::make_shared<SessionStore>(kDesktop, [] { return std::chrono::steady_clock::now(); });
    ctx->key_failures = RateLimiter(20, std::chrono::seconds(60));
    ctx->audit_gate = AuditGate();
    ApiKeyServices keys{.verify_api_key = verify,
                        .record_api_key_use = [this](ApiKeyUse use) { return record(&audit, std::move(use)); }};
    http::Router api;
    EXPECT_TRUE(api.add("GET", "/clips/{id}", who).has_value());
    api.layer(clips_local_only_layer());
    EXPECT_TRUE(api.add("GET", "/goals", who).has_value());
    EXPECT_TRUE(api.add("GET", "/status", status).has_value());
    EXPECT_TRUE(api.add("DELETE", "/goals/{id}", who).has_value());
    api.layer(auth_middleware(ctx, std::move(keys)));
    EXPECT_TRUE(router.nest("/api/v1", std::move(api)).has_value());
    router.layer(http::host_guard(ctx->policy));
  }

  http::Response run(std::string method, std::string target, std::vector<std::pair<std::string, std::string>> headers,
                     std::optional<std::string> peer = "127.0.0.1", const RemotePrincipal* remote = nullptr) {
    asio::io_context io;
    http::Request request;
    request.method = std::move(method);
    http::set_target(request, std::move(target));
    request.headers.add("host", "127.0.0.1:47820");
    for (auto& [n, v] : headers) request.headers.add(n, v);
    if (peer) request.peer = http::PeerAddress{*peer, 50000};
    if (remote != nullptr) request.set_extension(*remote);
    std::optional<http::Response> out;
    asio::co_spawn(io, router.handle(std::move(request)), [&](std::exception_ptr e, http::Response r) {
      if (e) std::rethrow_exception(e);
      out = std::move(r);
    });
    io.run();
    return std::move(*out);
  }

  http::Router router;
  std::vector<ApiKeyUse> audit;
};

TEST_F(HttpLayersTest, SessionsPreflightAndRefusalsCarryTheirHeaders) {
  const auto ok =
      run("GET", "/api/v1/goals", {{"Authorization", "Bearer " + kDesktop}, {"Origin", std::string(kExtra)}});
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "-");
  EXPECT_EQ(ok.headers.get("access-control-allow-origin"), kExtra);
  EXPECT_EQ(ok.headers.get("vary"), "Origin");
  EXPECT_FALSE(ok.headers.contains("x-ratelimit-limit"));

  const auto no = run("GET", "/api/v1/goals", {{"Origin", std::string(kExtra)}});
  EXPECT_EQ(no.status, 401);
  EXPECT_EQ(
      no.body,
      R"({"error":{"code":"unauthorized","hint":"Open the dashboard from the Quorvel app, or pair this browser again.","message":"This dashboard isn't signed in to the app."}})");
  EXPECT_EQ(no.headers.get("access-control-allow-origin"), kExtra);

  const auto pre = run("OPTIONS", "/api/v1/goals", {{"Origin", std::string(kExtra)}});
  EXPECT_EQ(pre.status, 204);
  EXPECT_EQ(pre.headers.get("access-control-allow-headers"), "authorization, content-type");

  const auto other = run("GET", "/api/v1/goals", {{"Origin", "https://evil.example"}});
  EXPECT_EQ(other.status, 403);
  EXPECT_FALSE(other.headers.contains("access-control-allow-origin"));
}

TEST_F(HttpLayersTest, KeysReachHandlersWithRateHeadersAndAudit) {
  const auto ok = run("GET", "/api/v1/goals", {{"Authorization", "Bearer " + kKey}});
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "k9");
  EXPECT_EQ(ok.headers.get("x-ratelimit-limit"), "120");
  EXPECT_EQ(ok.headers.get("x-ratelimit-remaining"), "119");

  const auto scope = run("DELETE", "/api/v1/goals/3", {{"Authorization", "Bearer " + kKey}});
  EXPECT_EQ(scope.status, 403);
  EXPECT_EQ(scope.headers.get("x-ratelimit-remaining"), "118");

  const auto bad = run("GET", "/api/v1/goals", {{"Authorization", "Bearer qv_key_nope"}});
  EXPECT_EQ(bad.status, 401);
  EXPECT_FALSE(bad.headers.contains("x-ratelimit-limit"));

  EXPECT_EQ(audit,
            (std::vector<ApiKeyUse>{{"k9", "bot", "GET", "/goals", 200}, {"k9", "bot", "DELETE", "/goals/{id}", 403}}));
}

TEST_F(HttpLayersTest, RemoteRequestsAndTheClipGuard) {
  const RemotePrincipal owner{"phone", false};
  const auto remote = run("GET", "/api/v1/goals", {{"Origin", std::string(kExtra)}}, std::nullopt, &owner);
  EXPECT_EQ(remote.status, 200);
  EXPECT_FALSE(remote.headers.contains("access-control-allow-origin"));

  // The owner's role already closes /clips; the guard refuses a LAN browser with a session.
  const auto lan = run("GET", "/api/v1/clips/7",
                       {{"Authorization", "Bearer " + kDesktop}, {"Origin", std::string(kExtra)}}, "192.168.1.5");
  EXPECT_EQ(lan.status, 403);
  EXPECT_EQ(
      lan.body,
      R"({"error":{"code":"forbidden","hint":"Open Quorvel on the PC to browse, edit or send clips.","message":"Clips are managed at this computer."}})");
  EXPECT_EQ(lan.headers.get("access-control-allow-origin"), kExtra);
  const auto local = run("GET", "/api/v1/clips/7", {{"Authorization", "Bearer " + kDesktop}});
  EXPECT_EQ(local.status, 200);
}

TEST_F(HttpLayersTest, RemoteHandlerReplaysThroughTheRouter) {
  const RemoteHandler handler = build_remote_handler(std::make_shared<const http::Router>(router), {}, 47820);
  EXPECT_EQ(handler.host(), "127.0.0.1:47820");
  auto ask = [&](std::string role, std::string method, std::string path) {
    asio::io_context io;
    std::optional<RemoteResponse> out;
    RemoteRequest request{.method = std::move(method),
                          .path = std::move(path),
                          .headers = {{"Authorization", "Bearer " + kKey}, {"Host", "evil"}},
                          .body = "",
                          .device_id = "phone",
                          .role = std::move(role)};
    asio::co_spawn(io, handler.remote_role_guard(std::move(request)), [&](std::exception_ptr e, RemoteResponse r) {
      if (e) std::rethrow_exception(e);
      out = std::move(r);
    });
    io.run();
    return std::move(*out);
  };
  // Through the Host guard with the loopback Host, without any token, and no key was used.
  const RemoteResponse ok = ask("mod", "GET", "/api/v1/status");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, R"({"ok":true}127.0.0.1:47820)");
  EXPECT_EQ(ok.headers, (HeaderList{{"content-type", "application/json"}}));
  EXPECT_TRUE(audit.empty());
  // The owner's device reaches routes a mod's can't; the refusal comes back as a record.
  EXPECT_EQ(ask("owner", "GET", "/api/v1/goals").body, "-");
  EXPECT_EQ(ask("mod", "GET", "/api/v1/goals"), remote_error_response(role_refusal(true)));
}

}  // namespace
}  // namespace qv::server
