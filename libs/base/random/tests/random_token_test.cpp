#include <gtest/gtest.h>
#include <qv/base64.hpp>
#include <qv/random_token.hpp>

#include <set>
#include <string>

namespace {

TEST(RandomTokens, LengthsAndAlphabets) {
  constexpr std::string_view kHex = "0123456789abcdef";
  constexpr std::string_view kUrl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  struct Case {
    const char* name;
    std::string (*make)();
    std::size_t length;
    std::string_view alphabet;
  };
  const Case cases[] = {
      {"session token", [] { return qv::random_hex_token(32); }, 64, kHex},
      {"sandbox token", [] { return qv::random_hex_token(16); }, 32, kHex},
      {"empty hex token", [] { return qv::random_hex_token(0); }, 0, kHex},
      {"new_id", [] { return qv::new_id(); }, 32, kHex},
      {"code verifier", [] { return qv::random_url_token(48); }, 64, kUrl},
      {"state", [] { return qv::random_url_token(32); }, 43, kUrl},
      {"one byte", [] { return qv::random_url_token(1); }, 2, kUrl},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
      const std::string token = c.make();
      ASSERT_EQ(token.size(), c.length);
      EXPECT_EQ(token.find_first_not_of(c.alphabet), std::string::npos) << token;
      seen.insert(token);
    }
    // Fresh bytes every call (the one-byte token may repeat by chance).
    if (c.length >= 32) {
      EXPECT_EQ(seen.size(), 50u);
    }
  }
}

TEST(RandomTokens, UrlTokensDecodeBackToTheirByteCount) {
  for (std::size_t n : {1u, 2u, 3u, 32u, 48u}) {
    const auto bytes = qv::base64url_decode(qv::random_url_token(n));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), n);
  }
}

}  // namespace
