// The authentication layer's decisions: every refusal with its status, record, CORS and
// rate headers, and the paths that pass without a token.
#include "qv/server/auth/auth_layer.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace qv::server {
namespace {

using std::chrono::seconds;

constexpr std::string_view kExtra = "http://dev.example:5173";
const std::string kKey = "qv_key_" + std::string(64, 'a');
const std::string kDesktop(64, 'd');
const MonoTime t0 = MonoTime{} + std::chrono::hours(1);
constexpr std::string_view kLan = "192.168.1.5";
constexpr std::string_view kLoop = "127.0.0.1";

ApiError error(std::uint16_t status, std::string_view code, std::string message,
               std::optional<std::string> hint = std::nullopt, std::optional<std::uint64_t> retry = std::nullopt) {
  ApiError e{.status = status, .code = code, .message = std::move(message), .hint = std::move(hint)};
  e.retry_after = retry;
  return e;
}

const ApiError kOtherSite = error(403, "forbidden", "Requests from other websites aren't allowed.");
const ApiError kNoSession = error(401, "unauthorized", "This dashboard isn't signed in to the app.",
                                  "Open the dashboard from the Quorvel app, or pair this browser again.");
const ApiError kBadKey = error(401, "unauthorized", "Invalid, revoked, or expired API key.");
const ApiError kLockedOut = error(429, "rate_limited", "Too many tries. Wait a moment.", std::nullopt, 60);
const std::string kLanHint = "Turn on API keys over LAN in Settings on this PC to use one from another device.";
const ApiKeyPrincipal kChatKey{.id = "k1", .name = "deck", .scopes = {ApiKeyScope::Chat}};

// Requests hold views; the texts they point at live here for the whole test.
std::string_view keep(std::string text) {
  static std::deque<std::string> texts;
  return texts.emplace_back(std::move(text));
}

AuthRequest get(std::string_view target) { return AuthRequest{.method = "GET", .target = keep(std::string(target))}; }

AuthRequest with_bearer(AuthRequest r, std::string_view value) {
  r.authorization = keep("Bearer " + std::string(value));
  return r;
}

class AuthLayerTest : public ::testing::Test {
 protected:
  AuthLayerTest() {
    ctx.policy = OriginPolicy{.extra_origins = {std::string(kExtra)}, .port = 47820, .lan = false};
    ctx.sessions = std::make_shared<SessionStore>(kDesktop, [] { return t0; });
    ctx.api_keys_over_lan = [this] { return over_lan; };
    ctx.key_failures = RateLimiter(20, seconds(60));
    ctx.audit_gate = AuditGate();
  }

  AuthStep run(const AuthRequest& r) { return authenticate(ctx, r, now); }

  // The whole key path with the engine's lookup answering `key`.
  KeyStep run_key(const AuthRequest& r, const std::optional<ApiKeyPrincipal>& key) {
    const AuthStep first = authenticate(ctx, r, now);
    const auto* verify = std::get_if<VerifyKey>(&first);
    if (verify == nullptr) {
      ADD_FAILURE() << "no key lookup";
      return Refuse{};
    }
    return authorize_key(ctx, r, *verify, key, now);
  }

  AuthContext ctx;
  bool over_lan = false;
  MonoTime now = t0;
};

TEST_F(AuthLayerTest, SessionPathAndOpenPaths) {
  const std::string_view query_target = keep("/api/v1/goals?session=&session=" + kDesktop);
  struct Case {
    const char* what;
    AuthRequest request;
    bool passes;
  };
  const Case cases[] = {
      {"no token", get("/api/v1/goals"), false},
      {"bearer", with_bearer(get("/api/v1/goals"), kDesktop), true},
      {"bearer with spaces", with_bearer(get("/api/v1/goals"), "   " + kDesktop + "  "), true},
      {"lower-case scheme",
       {.method = "GET", .target = "/api/v1/goals", .authorization = keep("bearer " + kDesktop)},
       false},
      {"wrong token", with_bearer(get("/api/v1/goals"), std::string(64, 'e')), false},
      {"empty bearer", with_bearer(get("/api/v1/goals"), ""), false},
      {"query after an empty one", get(query_target), true},
      {"query on POST", {.method = "POST", .target = query_target}, false},
      {"key= off /live", get(keep("/api/v1/goals?key=" + kDesktop)), false},
      {"pair", {.method = "POST", .target = "/api/v1/session/pair"}, true},
      {"pair-code", get("/api/v1/session/pair-code"), false},
      {"live", get("/api/v1/live"), true},
  };
  for (const Case& c : cases) {
    const AuthStep step = run(c.request);
    if (c.passes) {
      EXPECT_TRUE(std::holds_alternative<Proceed>(step)) << c.what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Refuse>(step)) << c.what;
    EXPECT_EQ(std::get<Refuse>(step).error, kNoSession) << c.what;
    EXPECT_FALSE(std::get<Refuse>(step).rate) << c.what;
  }
}

TEST_F(AuthLayerTest, OriginRuleAndCors) {
  // Another site: 403 without CORS, also for a preflight.
  for (std::string_view method : {"GET", "OPTIONS"}) {
    const AuthStep step = run({.method = method, .target = "/api/v1/goals", .origin = "https://evil.example"});
    ASSERT_TRUE(std::holds_alternative<Refuse>(step));
    EXPECT_EQ(std::get<Refuse>(step).error, kOtherSite);
    EXPECT_FALSE(std::get<Refuse>(step).cors_origin);
  }
  // A preflight from the extra origin needs no token.
  const AuthStep pre = run({.method = "OPTIONS", .target = "/api/v1/goals", .origin = kExtra});
  ASSERT_TRUE(std::holds_alternative<Preflight>(pre));
  EXPECT_EQ(std::get<Preflight>(pre).cors_origin, std::string(kExtra));
  // The program's own page passes the rule but gets no CORS headers.
  const AuthStep own = run({.method = "GET", .target = "/api/v1/goals", .origin = "http://127.0.0.1:47820"});
  ASSERT_TRUE(std::holds_alternative<Refuse>(own));
  EXPECT_FALSE(std::get<Refuse>(own).cors_origin);
  // A refusal to the extra origin carries CORS.
  const AuthStep extra = run({.method = "GET", .target = "/api/v1/goals", .origin = kExtra});
  ASSERT_TRUE(std::holds_alternative<Refuse>(extra));
  EXPECT_EQ(std::get<Refuse>(extra).cors_origin, std::string(kExtra));

  const auto headers = cors_headers(kExtra);
  ASSERT_EQ(headers.size(), 5u);
  EXPECT_EQ(headers[0], (std::pair<std::string_view, std::string>{"access-control-allow-origin", std::string(kExtra)}));
  EXPECT_EQ(headers[2].second, "GET, POST, PUT, DELETE");
  EXPECT_EQ(headers[3].second, "content-disposition, retry-after, x-ratelimit-limit, x-ratelimit-remaining");
  EXPECT_EQ(headers[4].second, "Origin");
}

TEST_F(AuthLayerTest, KeyRefusedFromPagesAndLanPeers) {
  struct Case {
    const char* what;
    std::optional<std::string_view> origin;
    std::optional<std::string_view> peer;
    bool over_lan;
    std::optional<std::string> message;  // nullopt: goes on to the lookup
  };
  const Case cases[] = {
      {"own page", "http://127.0.0.1:47820", kLoop, false, "An API key can't be used from a web page."},
      {"page and LAN", "http://127.0.0.1:47820", kLan, false, "An API key can't be used from a web page."},
      {"LAN peer", std::nullopt, kLan, false, "API keys only work from this computer."},
      {"LAN peer allowed", std::nullopt, kLan, true, std::nullopt},
      {"extra origin", kExtra, kLoop, false, std::nullopt},
      {"mapped loopback", std::nullopt, "::ffff:127.0.0.9", false, std::nullopt},
      {"no peer", std::nullopt, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    over_lan = c.over_lan;
    AuthRequest r = with_bearer(get("/api/v1/chat"), kKey);
    r.origin = c.origin;
    r.peer_ip = c.peer;
    const AuthStep step = run(r);
    if (!c.message) {
      EXPECT_TRUE(std::holds_alternative<VerifyKey>(step)) << c.what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Refuse>(step)) << c.what;
    EXPECT_EQ(std::get<Refuse>(step).error, error(403, "forbidden", *c.message, kLanHint)) << c.what;
  }
  const AuthStep local = run(with_bearer(get("/api/v1/chat"), kKey));
  ASSERT_TRUE(std::holds_alternative<VerifyKey>(local));
  EXPECT_EQ(std::get<VerifyKey>(local).peer_text, "local");
  EXPECT_EQ(std::get<VerifyKey>(local).token, kKey);
  // The live socket checks its key itself.
  EXPECT_TRUE(std::holds_alternative<Proceed>(run(get(keep("/api/v1/live?key=" + kKey)))));
}

TEST_F(AuthLayerTest, BadKeysLockThePeerOut) {
  AuthRequest r = with_bearer(get("/api/v1/chat"), kKey);
  r.peer_ip = kLoop;
  for (int i = 0; i < 20; ++i) {
    const KeyStep out = run_key(r, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Refuse>(out)) << i;
    EXPECT_EQ(std::get<Refuse>(out).error, kBadKey) << i;
    EXPECT_FALSE(std::get<Refuse>(out).audit) << i;
  }
  // The 21st, good key or not, is locked out before any lookup.
  const AuthStep locked = run(r);
  ASSERT_TRUE(std::holds_alternative<Refuse>(locked));
  EXPECT_EQ(std::get<Refuse>(locked).error, kLockedOut);
  // Another peer is not affected; a minute later the first is free again.
  r.peer_ip = "::1";
  EXPECT_TRUE(std::holds_alternative<VerifyKey>(run(r)));
  r.peer_ip = kLoop;
  now += seconds(60);
  EXPECT_TRUE(std::holds_alternative<VerifyKey>(run(r)));
}

TEST_F(AuthLayerTest, KeyRateLimitScopesAndAudit) {
  const AuthRequest r = with_bearer(get("/api/v1/chat"), kKey);
  for (int i = 0; i < 120; ++i) {
    const KeyStep out = run_key(r, kChatKey);
    ASSERT_TRUE(std::holds_alternative<ProceedWithKey>(out)) << i;
    const auto& ok = std::get<ProceedWithKey>(out);
    EXPECT_EQ(ok.rate, (RateHeaders{120, static_cast<std::uint64_t>(119 - i)}));
    if (i == 0) {
      EXPECT_EQ(ok.principal, kChatKey);
      EXPECT_EQ(key_use(ok, 200), (ApiKeyUse{"k1", "deck", "GET", "/chat", 200}));
    }
  }
  now += seconds(1);
  for (int i = 0; i < 2; ++i) {
    const KeyStep out = run_key(r, kChatKey);
    ASSERT_TRUE(std::holds_alternative<Refuse>(out));
    const auto& refused = std::get<Refuse>(out);
    EXPECT_EQ(refused.error, error(429, "rate_limited", "Too many tries. Wait a moment.", std::nullopt, 59));
    EXPECT_EQ(refused.rate, (RateHeaders{120, 0}));
    // Only the first limited request of the minute reaches the audit trail.
    if (i == 0) {
      EXPECT_EQ(refused.audit, (ApiKeyUse{"k1", "deck", "GET", "/chat", 429}));
    } else {
      EXPECT_FALSE(refused.audit);
    }
  }

  now += seconds(60);
  const AuthRequest del = with_bearer({.method = "DELETE", .target = "/api/v1/goals/7"}, kKey);
  const KeyStep out = run_key(del, kChatKey);
  ASSERT_TRUE(std::holds_alternative<Refuse>(out));
  const auto& refused = std::get<Refuse>(out);
  EXPECT_EQ(refused.error, error(403, "forbidden", "This API key does not have permission for DELETE /goals/{id}."));
  EXPECT_EQ(refused.rate, (RateHeaders{120, 119}));
  EXPECT_EQ(refused.audit, (ApiKeyUse{"k1", "deck", "DELETE", "/goals/{id}", 403}));
}

TEST_F(AuthLayerTest, ReplayedRemoteRequestsAnswerToTheirRole) {
  const RemotePrincipal mod{"phone", true};
  AuthRequest r{.method = "GET", .target = "/api/v1/chat?limit=5", .origin = "https://evil.example", .remote = &mod};
  const AuthStep ok = run(r);
  ASSERT_TRUE(std::holds_alternative<Proceed>(ok));
  EXPECT_FALSE(std::get<Proceed>(ok).cors_origin);
  r.target = "/api/v1/goals";
  const AuthStep no = run(r);
  ASSERT_TRUE(std::holds_alternative<Refuse>(no));
  EXPECT_EQ(std::get<Refuse>(no).error, role_refusal(true));
  EXPECT_FALSE(std::get<Refuse>(no).cors_origin);
}

TEST(AuthHelpers, QueryValuesPathsHeadersAndClips) {
  EXPECT_EQ(find_query_value("a=1&session=&session=x%20y+z", "session"), "x%20y+z");
  EXPECT_EQ(find_query_value("session&session=2", "session"), "2");
  EXPECT_EQ(find_query_value("Session=1", "session"), std::nullopt);
  EXPECT_EQ(find_query_value("", "session"), std::nullopt);
  EXPECT_EQ(relative_path("/api/v1/goals/7?x=1"), "/goals/7");
  EXPECT_EQ(relative_path("/api/v1"), "");
  EXPECT_EQ(rate_limit_headers({120, 7}), (std::vector<std::pair<std::string_view, std::string>>{
                                              {"x-ratelimit-limit", "120"}, {"x-ratelimit-remaining", "7"}}));
  const ApiError clips = ApiError::with_hint(403, "forbidden", "Clips are managed at this computer.",
                                             "Open Quorvel on the PC to browse, edit or send clips.");
  const RemotePrincipal owner{"pc2", false};
  EXPECT_EQ(clips_local_only(kLan, nullptr), clips);
  EXPECT_EQ(clips_local_only(kLoop, &owner), clips);
  EXPECT_EQ(clips_local_only(kLoop, nullptr), std::nullopt);
  EXPECT_EQ(clips_local_only(std::nullopt, nullptr), std::nullopt);
}

TEST(OriginRule, LoopbackExtraAndLanOrigins) {
  struct Case {
    bool lan;
    std::optional<std::string_view> origin;
    bool allowed;
    bool cors;
  };
  const Case cases[] = {
      {false, std::nullopt, true, false},
      {false, "http://127.0.0.1:47820", true, false},
      {false, "http://localhost:47820", true, false},
      {false, "http://localhost:47821", false, false},
      {false, "https://127.0.0.1:47820", false, false},
      {false, kExtra, true, true},
      {false, "http://dev.example:5173/", false, false},
      {false, "http://caf\xc3\xa9", true, false},  // no browser sends such an Origin
      {true, "http://192.168.1.9:3000", true, false},
      {true, "http://a@192.168.1.9", false, false},
      {true, "https://192.168.1.9", false, false},
  };
  for (const Case& c : cases) {
    const OriginPolicy policy{.extra_origins = {std::string(kExtra)}, .port = 47820, .lan = c.lan};
    EXPECT_EQ(is_loopback_origin(policy, c.origin), c.allowed) << c.origin.value_or("none");
    EXPECT_EQ(cors_origin(policy, c.origin).has_value(), c.cors) << c.origin.value_or("none");
  }
}

}  // namespace
}  // namespace qv::server
