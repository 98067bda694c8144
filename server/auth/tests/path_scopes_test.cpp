// The strict path splitter, pattern matching, route templates and what key scopes open.
#include "qv/server/auth/path_scopes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qv/server/auth/api_operations.hpp"

namespace qv::server {
namespace {

using enum ApiKeyScope;

TEST(SplitApiPath, AcceptsPlainPathsAndRefusesOddOnes) {
  struct Case {
    std::string path;
    bool ok;
  };
  const Case cases[] = {
      {"/goals/7", true},
      {"/a-b_c.d~e:f@g!h$i&j'k(l)m*n+o,p;q=r", true},
      {"/viewers/twitch/%41bc", true},
      {"/x/%2e", false},  // an encoded dot
      {"/x/%2F", false},
      {"/x/%5c", false},
      {"/x/%1f", false},
      {"/x/%7F", false},
      {"/x/%4", false},
      {"/x/%zz", false},
      {"/x/%", false},
      {"", false},
      {"/", false},
      {"goals", false},
      {"//goals", false},
      {"/goals/", false},
      {"/goals//7", false},
      {"/goals/.", false},
      {"/goals/../x", false},
      {"/go als", false},
      {"/g\xc3\xa9", false},
      {"/x?y", false},
      {"/" + std::string(201, 'a'), false},
      {"/" + std::string(200, 'a'), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_api_path(c.path).has_value(), c.ok) << c.path;
  }
  // 512 bytes pass, 513 don't.
  std::string at_limit;
  while (at_limit.size() < 512) {
    at_limit += "/" + std::string(std::min<std::size_t>(100, 511 - at_limit.size()), 'a');
  }
  ASSERT_EQ(at_limit.size(), 512u);
  EXPECT_TRUE(split_api_path(at_limit).has_value());
  EXPECT_FALSE(split_api_path(at_limit + "a").has_value());
  EXPECT_EQ(*split_api_path("/viewers/twitch/%41bc"), (std::vector<std::string_view>{"viewers", "twitch", "%41bc"}));
}

TEST(PathMatches, StarsAndDoubleStars) {
  struct Case {
    std::string_view pattern;
    std::string_view path;
    bool matches;
  };
  const Case cases[] = {
      {"/accounts/**", "/accounts/x", true},
      {"/accounts/**", "/accounts/x/y", true},
      {"/accounts/**", "/accounts", false},
      {"/accounts", "/accounts/x", false},
      {"/designs/*/export", "/designs/7/export", true},
      {"/designs/*/export", "/designs/7/8/export", false},
      {"/Accounts", "/accounts", false},
      {"///goals", "/goals", true},
      {"/studio/engine/library/collections/overlay/**", "/studio/engine/library/collections/overlay/import", true},
  };
  for (const Case& c : cases) {
    const auto segments = split_api_path(c.path);
    ASSERT_TRUE(segments) << c.path;
    EXPECT_EQ(path_matches(c.pattern, *segments), c.matches) << c.pattern << " " << c.path;
  }
  const auto segments = *split_api_path("/goals");
  EXPECT_TRUE(rule_matches({"get", "/goals"}, "GET", segments));
  EXPECT_TRUE(rule_matches({"*", "/goals"}, "PATCH", segments));
  EXPECT_FALSE(rule_matches({"PUT", "/goals"}, "GET", segments));
}

TEST(RouteTemplate, FirstFittingRowOfTheTable) {
  ASSERT_EQ(api_operations().size(), 525u);
  EXPECT_EQ(api_operations().front().path, "/status");
  struct Case {
    std::string_view path;
    std::string_view route;
  };
  const Case cases[] = {
      {"/goals/7", "/goals/{id}"},
      {"/goals/7?x=1", "/goals/{id}"},
      {"/viewers/twitch/42/note", "/viewers/{platform}/{user_id}/note"},
      // A literal row listed before a parameter row wins.
      {"/queue/pause", "/queue/pause"},
      {"/queue/abc/remove", "/queue/{alert_id}/remove"},
      // Methods don't count: the first template of that shape answers.
      {"/giveaways/current/close", "/giveaways/current/close"},
      {"/studio/engine/scenes/Main/items/3/transform", "/studio/engine/scenes/{scene}/items/{id}/transform"},
      {"/live", "/(unknown)"},
      {"/nothing/here", "/(unknown)"},
      {"/goals/../x", "/(refused)"},
      {"", "/(refused)"},
  };
  for (const Case& c : cases) EXPECT_EQ(route_template(c.path), c.route) << c.path;
}

TEST(KeyScopesAllow, TablesAgainstPaths) {
  const std::vector<ApiKeyScope> all{ReadOnly, Chat, Alerts, StudioControl, GoLive, Settings};
  struct Case {
    std::vector<ApiKeyScope> scopes;
    std::string_view method;
    std::string_view path;
    bool allowed;
  };
  const Case cases[] = {
      {{}, "GET", "/status", false},
      {{Settings}, "GET", "/status", true},
      {{Chat}, "GET", "/openapi.json", true},
      {{Chat}, "POST", "/status", false},
      {{ReadOnly}, "GET", "/goals", true},
      {{ReadOnly}, "POST", "/goals", false},
      {{ReadOnly}, "get", "/goals", false},
      {{ReadOnly}, "HEAD", "/goals", false},
      {{ReadOnly}, "GET", "/goals/", false},
      {{Alerts}, "POST", "/goals", true},
      {{Alerts}, "DELETE", "/goals/7", true},
      {{Alerts}, "PATCH", "/goals/7", false},
      {{Chat}, "POST", "/mod/held/abc/release", true},
      {{Chat, Alerts}, "POST", "/mod/ban", true},
      {{Alerts, Chat}, "PUT", "/goals/1", true},
      {{Chat, Chat}, "PUT", "/goals/1", false},
      {{ReadOnly}, "GET", "/live", true},
      {{StudioControl}, "PUT", "/studio/engine/scenes/Main/items/4/crop", true},
      {{StudioControl}, "PUT", "/studio/engine/scenes/Main/items/4/filters/scope", false},
      {{GoLive}, "POST", "/studio/engine/stream", true},
      {{GoLive}, "POST", "/golive/destinations", false},
      {{GoLive}, "DELETE", "/golive/destinations/x", false},
      {{Settings}, "PUT", "/settings", true},
      {{Settings}, "GET", "/backups", true},
      {{Alerts}, "GET", "/media", true},
      // Closed to every key, whatever the scopes.
      {all, "GET", "/api-keys", false},
      {all, "GET", "/tips", false},
      {all, "POST", "/session/pair", false},
      {all, "POST", "/media", false},
      {all, "GET", "/studio/engine/settings", false},
      {all, "GET", "/studio/engine/library/scenes/x/export", false},
      {all, "GET", "/diagnostics", false},
      {{ReadOnly}, "GET", "/viewers/twitch/%41", true},
      {{ReadOnly}, "GET", "/viewers/twitch/%2e", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_scopes_allow(c.scopes, c.method, c.path), c.allowed) << c.method << " " << c.path;
  }
}

TEST(FrameVisibleToScopes, FrameTable) {
  struct Case {
    std::vector<ApiKeyScope> scopes;
    std::string_view frame;
    bool visible;
  };
  const Case cases[] = {
      {{}, R"({"type":"hello","v":1})", false},
      {{Settings}, R"({"type":"hello","v":1})", false},
      {{Settings, Settings}, R"({"type":"status"})", false},
      {{Chat}, R"({"type":"hello"})", true},
      {{Chat}, "not json", false},
      {{Chat}, R"(["hello"])", false},
      {{Chat}, R"({"type":5})", false},
      {{ReadOnly}, R"({"type":"update"})", true},
      {{Alerts}, R"({"type":"update"})", false},
      {{ReadOnly}, R"({"type":"account"})", false},
      {{GoLive}, R"({"type":"brb"})", true},
      {{Chat}, R"({"type":"brb"})", false},
      {{StudioControl}, R"({"type":"golive"})", true},
      {{Chat}, R"({"type":"held"})", true},
      {{Alerts}, R"({"type":"poll"})", false},
      {{StudioControl}, R"({"type":"counter"})", true},
      {{Alerts}, R"({"type":"tts_pending"})", true},
      {{Alerts}, R"({"type":"queue"})", true},
      {{Chat}, R"({"type":"goals"})", false},
      {{Settings}, R"({"type":"links"})", false},
      {{Settings, GoLive}, R"({"type":"links"})", true},
      {{ReadOnly}, R"({"type":"notice","data":{"key":"account:twitch"}})", false},
      {{Chat}, R"({"type":"notice","data":{"key":"panic"}})", true},
      {{Alerts}, R"({"type":"notice","data":{"key":"panic"}})", false},
      {{Alerts}, R"({"type":"notice","data":{"key":"disk"}})", true},
      {{GoLive}, R"({"type":"notice","data":{}})", true},
      {{Chat}, R"({"type":"notice","data":{"key":"disk"}})", false},
      {{ReadOnly}, R"({"type":"event","data":{"kind":{"type":"follow"}}})", true},
      {{Chat}, R"({"type":"event","data":{"kind":{"type":"chat_message"}}})", true},
      {{Chat}, R"({"type":"event","data":{"kind":{"type":"unban"}}})", false},
      {{Alerts}, R"({"type":"event","data":{"kind":{"type":"unban"}}})", true},
      {{Alerts}, R"({"type":"event","data":{}})", true},
      {{Alerts}, R"({"type":"event","data":{"kind":{"type":"ban"}}})", false},
      {{ReadOnly}, R"({"type":"made_up"})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_visible_to_scopes(c.scopes, c.frame), c.visible) << c.frame;
}

}  // namespace
}  // namespace qv::server
