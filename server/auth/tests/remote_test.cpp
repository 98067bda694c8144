// Remote devices: role rules, the PC-only body checks, the replayed request, the bounded
// answer, live frames per role and the diagnostics guard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qv/json/parse.hpp"
#include "qv/server/auth/remote_requests.hpp"
#include "qv/server/auth/remote_roles.hpp"

namespace qv::server {
namespace {

json::Value parse(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value();
}

RemoteResponse error_answer(std::uint16_t status, std::string_view code, std::string message,
                            std::optional<std::string> hint = std::nullopt) {
  return remote_error_response(ApiError{.status = status, .code = code, .message = std::move(message), .hint = hint});
}

class RemoteRequestTest : public ::testing::Test {
 protected:
  RemoteRequestTest() {
    checks.app_settings = [this] { return settings; };
    checks.alert_rule = [this](std::string_view id) -> std::optional<json::Value> {
      const auto it = rules.find(std::string(id));
      if (it == rules.end()) return std::nullopt;
      return it->second;
    };
  }

  std::variant<ReplayRequest, RemoteResponse> prepare(std::string role, std::string method, std::string path,
                                                      std::string body = "", HeaderList headers = {}) {
    const RemoteRequest r{.method = std::move(method),
                          .path = std::move(path),
                          .headers = std::move(headers),
                          .body = std::move(body),
                          .device_id = "dev-1",
                          .role = std::move(role)};
    return prepare_remote_request(r, 47821, checks);
  }

  json::Value settings = parse(R"({"lan_access":false,"api_keys_over_lan":false,"crash_reports":"ask"})");
  std::map<std::string, json::Value> rules;
  RemoteBodyChecks checks;
};

TEST_F(RemoteRequestTest, RolesAgainstPaths) {
  const RemoteResponse mod_no = remote_error_response(role_refusal(true));
  const RemoteResponse owner_no = remote_error_response(role_refusal(false));
  const RemoteResponse unknown = error_answer(403, "not_allowed_for_role", "Unknown device role.");
  const RemoteResponse no_route = error_answer(404, "no_route", "There's no such API route.");
  struct Case {
    std::string role;
    std::string method;
    std::string path;
    std::optional<RemoteResponse> refusal;  // nullopt: replayed
  };
  const Case cases[] = {
      {"Owner", "GET", "/api/v1/status", unknown},
      {"moderator", "GET", "/api/v1/status", unknown},
      {"mod", "GET", "/api/v1/status", std::nullopt},
      {"mod", "GET", "/api/v1/chat?limit=5", std::nullopt},
      {"mod", "POST", "/api/v1/mod/held/abc/release", std::nullopt},
      {"mod", "GET", "/api/v1/viewers/twitch/42/note", std::nullopt},
      {"mod", "PUT", "/api/v1/settings", mod_no},
      {"mod", "GET", "/api/v1/goals", mod_no},
      {"mod", "DELETE", "/api/v1/mod/panic", mod_no},
      {"owner", "GET", "/api/v1/vexa/history", std::nullopt},
      {"owner", "PUT", "/api/v1/vexa/bot/enabled", std::nullopt},
      {"owner", "GET", "/api/v1/vexa/backups", owner_no},
      {"owner", "POST", "/api/v1/vexa/bot", owner_no},
      {"owner", "GET", "/api/v1/tips", std::nullopt},
      {"owner", "PUT", "/api/v1/tips", owner_no},
      {"owner", "DELETE", "/api/v1/tips", owner_no},
      {"owner", "GET", "/api/v1/live", owner_no},
      {"owner", "GET", "/api/v1/golive/destinations", std::nullopt},
      {"owner", "DELETE", "/api/v1/golive/destinations/x", owner_no},
      {"owner", "POST", "/api/v1/clips/7/trim", owner_no},
      {"owner", "PATCH", "/api/v1/goals", owner_no},
      {"mod", "HEAD", "/api/v1/status", mod_no},
      {"owner", "get", "/api/v1/goals", owner_no},
      {"owner", "GE T", "/api/v1/goals", owner_no},
      {"owner", "GET", "/api/v1", owner_no},
      {"owner", "GET", "/api/v1?x=1", owner_no},
      {"owner", "GET", "/api/v1x", owner_no},
      {"owner", "GET", "/v1/status", no_route},
      {"owner", "GET", "/apix", no_route},
  };
  for (const Case& c : cases) {
    const auto out = prepare(c.role, c.method, c.path);
    const std::string what = c.role + " " + c.method + " " + c.path;
    if (!c.refusal) {
      EXPECT_TRUE(std::holds_alternative<ReplayRequest>(out)) << what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<RemoteResponse>(out)) << what;
    EXPECT_EQ(std::get<RemoteResponse>(out), *c.refusal) << what;
  }
  EXPECT_EQ(owner_no, error_answer(403, "not_allowed_for_role", "That only works on the streaming PC.",
                                   "Accounts, secrets, Vexa, export and import stay on the PC itself."));
  EXPECT_EQ(
      mod_no.body,
      R"({"error":{"code":"not_allowed_for_role","hint":"Accounts, secrets, Vexa, export and import stay on the PC itself.","message":"Mods can't do that from here."}})");
  EXPECT_EQ(mod_no.headers, (HeaderList{{"content-type", "application/json"}}));
}

TEST_F(RemoteRequestTest, SettingsAndAlertBodiesThatMustStayOnThePc) {
  const RemoteResponse lan = error_answer(403, "not_allowed_for_role", "LAN access can only change on the PC itself.",
                                          "Everything else in Settings works from here.");
  const RemoteResponse crash =
      error_answer(403, "not_allowed_for_role", "Automatic crash reports can only be turned on on the PC itself.",
                   "Everything else in Settings works from here.");
  const RemoteResponse code =
      error_answer(403, "not_allowed_for_role", "Custom alert code can only be added or changed on the PC itself.",
                   "Everything else about an alert works from here.");
  rules["r1"] = parse(R"({"id":"r1","variations":[{"id":"a","custom_enabled":true,"html":"<b>x</b>","fields":[1]}]})");
  struct Case {
    std::string method;
    std::string path;
    std::string body;
    std::optional<RemoteResponse> refusal;
  };
  const Case cases[] = {
      {"PUT", "/api/v1/settings", R"({"lan_access":false,"api_keys_over_lan":false,"theme":"dark"})", std::nullopt},
      {"PUT", "/api/v1/settings", R"({"lan_access":true})", lan},
      {"PUT", "/api/v1/settings", R"({"api_keys_over_lan":1})", lan},
      {"PUT", "/api/v1/settings", R"({"crash_reports":"always"})", crash},
      {"PUT", "/api/v1/settings", R"({"crash_reports":"never"})", std::nullopt},
      {"PUT", "/api/v1/settings", "not json", std::nullopt},
      {"PUT", "/api/v1/settings", "[1]", std::nullopt},
      {"POST", "/api/v1/alert-rules", R"({"variations":[{"id":"a","custom_enabled":false,"html":""}]})", std::nullopt},
      {"POST", "/api/v1/alert-rules", R"({"variations":[{"id":"a","html":"<i>"}]})", code},
      {"POST", "/api/v1/alert-rules", R"({"variations":[{"id":"a","custom_enabled":true}]})", code},
      {"POST", "/api/v1/alert-rules", R"({"variations":[{"id":"a","fields":null}]})", code},
      {"POST", "/api/v1/alert-rules", R"({"variations":[7]})", std::nullopt},
      {"PUT", "/api/v1/alert-rules/r1",
       R"({"variations":[{"id":"a","custom_enabled":true,"html":"<b>x</b>","fields":[1]}]})", std::nullopt},
      {"PUT", "/api/v1/alert-rules/r1",
       R"({"variations":[{"id":"a","custom_enabled":true,"html":"<b>y</b>","fields":[1]}]})", code},
      // Removing a variation isn't a change of code.
      {"PUT", "/api/v1/alert-rules/r1", R"({"variations":[]})", std::nullopt},
      // The later of two equal ids counts.
      {"PUT", "/api/v1/alert-rules/r1",
       R"({"variations":[{"id":"a","html":"z"},{"id":"a","custom_enabled":true,"html":"<b>x</b>","fields":[1]}]})",
       std::nullopt},
      {"POST", "/api/v1/alert-rules/r1/clone-platform", R"({"variations":[{"id":"a","html":"<i>"}]})", code},
  };
  for (const Case& c : cases) {
    const auto out = prepare("owner", c.method, c.path, c.body);
    const std::string what = c.method + " " + c.path + " " + c.body;
    if (!c.refusal) {
      EXPECT_TRUE(std::holds_alternative<ReplayRequest>(out)) << what;
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<RemoteResponse>(out)) << what;
    EXPECT_EQ(std::get<RemoteResponse>(out), *c.refusal) << what;
  }
  settings = parse(R"({"crash_reports":"always"})");
  EXPECT_TRUE(std::holds_alternative<ReplayRequest>(
      prepare("owner", "PUT", "/api/v1/settings", R"({"crash_reports":"always"})")));
}

TEST_F(RemoteRequestTest, ReplayCarriesLoopbackHostAndOnlyTheSafeHeaders) {
  const HeaderList device{{"Authorization", "Bearer x"},  {"Cookie", "a=b"},    {"Origin", "https://x"},
                          {"X-Forwarded-For", "1.2.3.4"}, {"Accept", "*/*"},    {"Content-Type", "text/plain"},
                          {"Range", "bytes=0-"},          {"accept", "bad\x01"}};
  const auto out = prepare("mod", "GET", "/api/v1/chat?limit=50", "", device);
  ASSERT_TRUE(std::holds_alternative<ReplayRequest>(out));
  const auto& replay = std::get<ReplayRequest>(out);
  EXPECT_EQ(replay.method, "GET");
  EXPECT_EQ(replay.target, "/api/v1/chat?limit=50");
  EXPECT_EQ(replay.principal, (RemotePrincipal{"dev-1", true}));
  EXPECT_EQ(replay.headers,
            (HeaderList{{"host", "127.0.0.1:47821"}, {"accept", "*/*"}, {"content-type", "text/plain"}}));

  // A range goes on only for GET under /media/, narrowed to 4 MiB.
  const auto media = prepare("owner", "GET", "/api/v1/media/x", "", {{"range", "bytes=0-"}});
  EXPECT_EQ(std::get<ReplayRequest>(media).headers,
            (HeaderList{{"host", "127.0.0.1:47821"}, {"range", "bytes=0-4194303"}}));
  const auto post = prepare("owner", "POST", "/api/v1/media/x", "", {{"range", "bytes=0-"}});
  EXPECT_EQ(std::get<ReplayRequest>(post).headers, (HeaderList{{"host", "127.0.0.1:47821"}}));
  const auto other = prepare("owner", "GET", "/api/v1/goals", "", {{"range", "bytes=0-"}});
  EXPECT_EQ(std::get<ReplayRequest>(other).headers, (HeaderList{{"host", "127.0.0.1:47821"}}));

  const auto split = prepare("owner", "GET", "/api/v1/goals?x=1 HTTP/1.1\r\nHost: evil");
  EXPECT_EQ(std::get<RemoteResponse>(split), error_answer(400, "invalid", "That request couldn't be read."));
}

TEST(LimitMediaRange, NarrowsToFourMebibytes) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"bytes=0-", "bytes=0-4194303"},
      {"bytes=100-200", "bytes=100-200"},
      {"bytes=0-4194303", "bytes=0-4194303"},
      {"bytes=10-4194314", "bytes=10-4194313"},
      {"bytes=10-4194313", "bytes=10-4194313"},
      {"bytes=-5000000", "bytes=-4194304"},
      {"bytes=-4194304", "bytes=-4194304"},
      {"bytes=0-10,20-30", "bytes=0-10,20-30"},
      {" bytes= +5 - ", "bytes=5-4194308"},
      {"bytes=18446744073709551615-", "bytes=18446744073709551615-18446744073709551615"},
      {"bytes=18446744073709551616-", "bytes=18446744073709551616-"},
      {"bytes=+-", "bytes=+-"},
      {"bytes=-", "bytes=-"},
      {"bytes=20-10", "bytes=20-10"},
      {"bytes=5", "bytes=5"},
      {"items=0-", "items=0-"},
  };
  for (const Case& c : cases) EXPECT_EQ(limit_media_range(c.in), c.out) << c.in;
}

TEST(RemoteAnswer, SixHeadersAndAnEightMebibyteBody) {
  const HeaderList from_router{{"Set-Cookie", "a=b"},          {"x-ratelimit-remaining", "3"},
                               {"retry-after", "5"},           {"Content-Type", "application/json"},
                               {"content-type", "text/plain"}, {"x-quota-reset", "bad\x01"},
                               {"accept-ranges", "bytes"}};
  const RemoteResponse ok = remote_answer(200, from_router, std::string(kRemoteBodyLimit, 'x'));
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body.size(), kRemoteBodyLimit);
  EXPECT_EQ(ok.headers,
            (HeaderList{{"content-type", "application/json"}, {"accept-ranges", "bytes"}, {"retry-after", "5"}}));
  const RemoteResponse too_big =
      error_answer(413, "too_large", "That's too big to open through Quorvel's servers (8 MB at most).");
  EXPECT_EQ(remote_answer(200, {}, std::string(kRemoteBodyLimit + 1, 'x')), too_big);
  EXPECT_EQ(remote_answer(200, {}, std::nullopt), too_big);
}

TEST(FrameVisibleToRole, OwnerSeesAllButAccountModSeesModeration) {
  struct Case {
    std::string_view role;
    std::string_view frame;
    bool visible;
  };
  const Case cases[] = {
      {"owner", R"({"type":"goals"})", true},
      {"owner", R"({"type":"account"})", false},
      {"owner", "not json", true},
      {"owner", R"({"data":1})", true},
      {"mod", "not json", false},
      {"mod", R"({"type":"account"})", false},
      {"mod", R"({"type":"held"})", true},
      {"mod", R"({"type":"chatter"})", true},
      {"mod", R"({"type":"event","data":{"kind":{"type":"chat_message"}}})", true},
      {"mod", R"({"type":"event","data":{"kind":{"type":"ban"}}})", true},
      {"mod", R"({"type":"event","data":{"kind":{"type":"follow"}}})", false},
      {"mod", R"({"type":"event","data":{"kind":{"type":"unban"}}})", false},
      {"mod", R"({"type":"notice","data":{"key":"panic"}})", true},
      {"mod", R"({"type":"notice","data":{"key":"disk"}})", false},
      {"mod", R"({"type":"queue"})", false},
      {"mod", R"({"type":"goals"})", false},
      {"mod", R"({"type":"poll"})", false},
      {"mod", R"({"type":"giveaway"})", false},
      {"mod", R"({"type":"chat_highlight"})", false},
      {"Owner", R"({"type":"hello"})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_visible_to_role(c.role, c.frame), c.visible) << c.role << c.frame;
}

TEST(RequireLocalDiagnostics, OnlyDirectFromThisComputer) {
  const RemotePrincipal owner{"dev", false};
  auto refused = [](std::string message) {
    return std::optional<ApiError>(ApiError{.status = 403, .code = "forbidden", .message = std::move(message)});
  };
  EXPECT_EQ(require_local_diagnostics("127.0.0.1", nullptr), std::nullopt);
  EXPECT_EQ(require_local_diagnostics("::1", nullptr), std::nullopt);
  EXPECT_EQ(require_local_diagnostics("::ffff:127.0.0.1", nullptr), std::nullopt);
  EXPECT_EQ(require_local_diagnostics("192.168.1.5", nullptr),
            refused("Support diagnostics are only available from this computer, not over LAN."));
  EXPECT_EQ(require_local_diagnostics(std::nullopt, nullptr),
            refused("Support diagnostics require a direct local connection."));
  EXPECT_EQ(require_local_diagnostics("127.0.0.1", &owner),
            refused("Support diagnostics are only available directly on this computer, not over remote access."));
}

}  // namespace
}  // namespace qv::server
