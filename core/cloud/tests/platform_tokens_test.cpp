// Platform tokens: the keychain texts and the OAuth token answers they come from.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "fixture.hpp"
#include "qv/testkit/json_read.hpp"
#include "qv/core/cloud/platform_tokens.hpp"

namespace qv::cloud {
namespace {

using qv::testkit::rewrite;

TEST(PlatformTokens, TwitchAnswerReads) {
  struct Case {
    const char* body;
    const char* outcome;
  };
  const Case cases[] = {
      {R"({"access_token":"a","refresh_token":"r","expires_in":3600,"scope":["chat:read","bits:read"]})",
       R"({"access_token":"a","refresh_token":"r","expires_in":3600,"scope":["chat:read","bits:read"]})"},
      {" {\"expires_in\":0,\"refresh_token\":\"r\",\"access_token\":\"a\",\"x\":{\"y\":[1]}}\n",
       R"({"access_token":"a","refresh_token":"r","expires_in":0,"scope":[]})"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":-5})",
       R"({"access_token":"a","refresh_token":"r","expires_in":-5,"scope":[]})"},
      {R"(["a","r",7])", R"({"access_token":"a","refresh_token":"r","expires_in":7,"scope":[]})"},
      {R"(["a","r",7,["s"]])", R"({"access_token":"a","refresh_token":"r","expires_in":7,"scope":["s"]})"},
      {R"(["a","r"])", "error: invalid length 2, expected struct TokenResponse with 4 elements at line 1 column 9"},
      {R"(["a","r",7,[],1])", "error: trailing characters at line 1 column 15"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":1,"scope":"chat:read"})",
       "error: scope: invalid type: string \"chat:read\", expected a sequence at line 1 column 74"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":1,"scope":null})",
       "error: scope: invalid type: null, expected a sequence at line 1 column 67"},
      {R"({"access_token":"a","expires_in":1})", "error: missing field `refresh_token` at line 1 column 35"},
      {R"({"refresh_token":"r"})", "error: missing field `access_token` at line 1 column 21"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":3600.5})",
       "error: expires_in: invalid type: floating point `3600.5`, expected i64 at line 1 column 59"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":"3600"})",
       "error: expires_in: invalid type: string \"3600\", expected i64 at line 1 column 59"},
      {R"({"access_token":"a","refresh_token":"r","expires_in":9223372036854775808})",
       "error: expires_in: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 72"},
      {R"({"access_token":"a","access_token":"a"})", "error: duplicate field `access_token` at line 1 column 34"},
      {R"("a")", "error: invalid type: string \"a\", expected struct TokenResponse at line 1 column 3"},
  };
  for (const auto& c : cases) {
    auto r = read_twitch_token_response(c.body);
    const std::string got = r ? json::write_text(*r) : "error: " + r.error().text_with_path();
    EXPECT_EQ(got, c.outcome) << c.body;
  }
}

TEST(PlatformTokens, YouTubeAnswerReads) {
  struct Case {
    const char* body;
    const char* outcome;
  };
  const Case cases[] = {
      {R"({"access_token":"a","refresh_token":"r","expires_in":3599,"scope":"x","token_type":"Bearer"})",
       R"({"access_token":"a","refresh_token":"r","expires_in":3599})"},
      {R"({"access_token":"a","expires_in":3599})", R"({"access_token":"a","refresh_token":null,"expires_in":3599})"},
      {R"({"access_token":"a","refresh_token":null,"expires_in":1})",
       R"({"access_token":"a","refresh_token":null,"expires_in":1})"},
      {R"(["a",null,1])", R"({"access_token":"a","refresh_token":null,"expires_in":1})"},
      {R"(["a",1])", "error: [1]: invalid type: integer `1`, expected a string at line 1 column 6"},
      {R"(["a"])", "error: invalid length 1, expected struct TokenResponse with 3 elements at line 1 column 5"},
      {R"({"refresh_token":"r"})", "error: missing field `access_token` at line 1 column 21"},
      {R"({"access_token":"a"})", "error: missing field `expires_in` at line 1 column 20"},
  };
  for (const auto& c : cases) {
    auto r = read_youtube_token_response(c.body);
    const std::string got = r ? json::write_text(*r) : "error: " + r.error().text_with_path();
    EXPECT_EQ(got, c.outcome) << c.body;
  }
}

TEST(PlatformTokens, KickScopesAreTheTenFixedNames) {
  EXPECT_EQ(kick_scopes(), (std::vector<std::string>{"user:read", "channel:read", "chat:write", "events:subscribe",
                                                     "moderation:ban", "moderation:chat_message:manage",
                                                     "channel:rewards:read", "kicks:read", "channel:write",
                                                     "streamkey:read"}));
}

TEST(PlatformTokens, ReadingErrorsNeverQuoteATokenValue) {
  const std::string secret = "s3cr3t-token-value";
  const std::string bodies[] = {
      R"({"access_token":")" + secret + R"(","access_token":")" + secret + R"("})",
      R"({"access_token":")" + secret + R"(","refresh_token":")" + secret + R"("})",
      R"({"access_token":")" + secret + R"(","refresh_token":")" + secret + R"(","expires_in":1} x)",
      R"({"access_token":")" + secret + R"(","refresh_token":")" + secret + R"(","expires_in":1.5})",
      R"({"access_token":")" + secret + R"(","refresh_token":")" + secret,
  };
  for (const auto& body : bodies) {
    auto twitch = read_twitch_token_response(body);
    ASSERT_FALSE(twitch) << body;
    EXPECT_EQ(twitch.error().text_with_path().find(secret), std::string::npos) << twitch.error().text_with_path();
    auto youtube = read_youtube_token_response(body);
    ASSERT_FALSE(youtube) << body;
    EXPECT_EQ(youtube.error().text_with_path().find(secret), std::string::npos) << youtube.error().text_with_path();
  }
}

TEST(PlatformTokens, KeychainTextsAreCompactAndComplete) {
  EXPECT_EQ(write_tokens(Tokens{.access_token = "a\"b", .refresh_token = "r", .expires_at = -1, .scopes = {}}),
            R"({"access_token":"a\"b","refresh_token":"r","expires_at":-1,"scopes":[]})");
  EXPECT_EQ(write_tokens(Tokens{.access_token = "a", .refresh_token = "r", .expires_at = 1, .scopes = {"x", "y"}}),
            R"({"access_token":"a","refresh_token":"r","expires_at":1,"scopes":["x","y"]})");
  EXPECT_EQ(write_kick_tokens(KickTokens{.access_token = "a", .refresh_token = "", .expires_at = 1700000000000}),
            R"({"access_token":"a","refresh_token":"","expires_at":1700000000000})");
  EXPECT_EQ(rewrite<Tokens>(R"({"scopes":["a"],"expires_at":-2,"refresh_token":"r","access_token":"a"})"),
            R"({"access_token":"a","refresh_token":"r","expires_at":-2,"scopes":["a"]})");
  EXPECT_EQ(rewrite<KickTokens>(R"({"access_token":"a","refresh_token":"r","expires_at":5})"),
            R"({"access_token":"a","refresh_token":"r","expires_at":5})");
}

TEST(PlatformTokens, ExpiryIsClampedAndSaturates) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t received_at;
    std::int64_t expires_in;
    std::int64_t max_seconds;
    std::int64_t expected;
  };
  const Case cases[] = {
      {1'000'000, 3600, kTwitchMaxTokenSeconds, 1'000'000 + 3'600'000},
      {1'000'000, 0, kTwitchMaxTokenSeconds, 1'000'000 + 600'000},
      {1'000'000, -50, kTwitchMaxTokenSeconds, 1'000'000 + 600'000},
      {0, kMax, kTwitchMaxTokenSeconds, 31'536'000'000},
      {0, 90'000, kYouTubeMaxTokenSeconds, 86'400'000},
      {kMax - 10, 3600, kTwitchMaxTokenSeconds, kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(token_expiry(c.received_at, c.expires_in, c.max_seconds), c.expected) << c.expires_in;
  }
}

TEST(PlatformTokens, TwitchAnswerBecomesKeptTokens) {
  auto r = read_twitch_token_response(R"({"access_token":"a","refresh_token":"r","expires_in":0})");
  ASSERT_TRUE(r);
  EXPECT_EQ(write_tokens(tokens_from(*r, 1000)),
            R"({"access_token":"a","refresh_token":"r","expires_at":601000,"scopes":[]})");
}

}  // namespace
}  // namespace qv::cloud
