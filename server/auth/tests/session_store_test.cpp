// Pairing codes and session tokens against a test clock.
#include "qv/server/auth/session_store.hpp"

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qv::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct TestClock {
  MonoTime now = MonoTime{} + std::chrono::hours(1);
};

class SessionStoreTest : public ::testing::Test {
 protected:
  TestClock clock;
  std::shared_ptr<SessionStore> store = SessionStore::create([this] { return clock.now; });
};

void expect_bad_code(const Result<std::string, ApiError>& r) {
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), ApiError::with_hint(401, "bad_code", "That code is wrong or expired.",
                                           "Make a new link in the app: Settings → Open in browser."));
}

TEST(PairingCode, AlphabetByModulo) {
  std::array<std::uint8_t, 10> bytes{0, 30, 31, 255, 7, 8, 9, 10, 61, 62};
  EXPECT_EQ(pairing_code_from_bytes(bytes), "2Z299ABCZ2");
}

TEST_F(SessionStoreTest, TokensAndCodesHaveTheirForms) {
  EXPECT_TRUE(std::regex_match(store->desktop_token(), std::regex("[0-9a-f]{64}")));
  EXPECT_TRUE(store->is_valid_token(store->desktop_token()));
  EXPECT_FALSE(store->is_valid_token(""));
  EXPECT_FALSE(store->is_valid_token(store->desktop_token().substr(1)));
  const auto code = store->new_pairing_code();
  EXPECT_TRUE(std::regex_match(code, std::regex("[2-9A-HJKMNP-Z]{10}"))) << code;
  const auto token = store->check_pairing_code(code);
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(std::regex_match(*token, std::regex("[0-9a-f]{64}")));
  EXPECT_TRUE(store->is_valid_token(*token));
  // Another store (a restart) knows neither token.
  const auto other = SessionStore::create();
  EXPECT_FALSE(other->is_valid_token(*token));
  EXPECT_FALSE(other->is_valid_token(store->desktop_token()));
}

TEST_F(SessionStoreTest, CodeIsUsedOnceAndForgivesCaseAndSpaces) {
  const auto code = store->new_pairing_code();
  std::string typed = "  " + code + "\t ";
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(store->check_pairing_code(typed).has_value());
  expect_bad_code(store->check_pairing_code(code));
}

TEST_F(SessionStoreTest, CodeLivesUnder120Seconds) {
  struct Case {
    milliseconds age;
    bool pairs;
  };
  const Case cases[] = {{seconds(119), true}, {milliseconds(119'999), true}, {seconds(120), false}};
  for (const Case& c : cases) {
    const auto code = store->new_pairing_code();
    clock.now += c.age;
    const auto r = store->check_pairing_code(code);
    EXPECT_EQ(r.has_value(), c.pairs) << c.age.count();
    clock.now += seconds(61);  // let any failure age out
  }
}

TEST_F(SessionStoreTest, TenFailuresBlockEveryoneForAMinute) {
  const auto good = store->new_pairing_code();
  for (int i = 0; i < 10; ++i) {
    expect_bad_code(store->check_pairing_code("WRONGWRONG"));
    clock.now += seconds(1);
  }
  // The first failure is 10 s old; the 11th attempt is refused and the good code kept.
  const auto blocked = store->check_pairing_code(good);
  ASSERT_FALSE(blocked.has_value());
  ApiError expected{.status = 429, .code = "rate_limited", .message = "Too many tries. Wait a moment."};
  expected.retry_after = 60;
  EXPECT_EQ(blocked.error(), expected);
  // Exactly 60 s after the first failure it still counts; just past it, no longer.
  clock.now += seconds(50);
  EXPECT_FALSE(store->check_pairing_code(good).has_value());
  clock.now += milliseconds(1);
  EXPECT_TRUE(store->check_pairing_code(good).has_value());
}

TEST_F(SessionStoreTest, The65thPairingPushesOutTheFirst) {
  std::vector<std::string> tokens;
  for (int i = 0; i < 65; ++i) {
    const auto token = store->check_pairing_code(store->new_pairing_code());
    ASSERT_TRUE(token.has_value()) << i;
    tokens.push_back(*token);
  }
  EXPECT_FALSE(store->is_valid_token(tokens.front()));
  EXPECT_TRUE(store->is_valid_token(tokens[1]));
  EXPECT_TRUE(store->is_valid_token(tokens.back()));
  EXPECT_TRUE(store->is_valid_token(store->desktop_token()));
}

TEST_F(SessionStoreTest, The65thPendingCodePushesOutTheOldest) {
  std::vector<std::string> codes;
  for (int i = 0; i < 65; ++i) {
    codes.push_back(store->new_pairing_code());
    clock.now += milliseconds(10);
  }
  expect_bad_code(store->check_pairing_code(codes.front()));
  EXPECT_TRUE(store->check_pairing_code(codes[1]).has_value());
  EXPECT_TRUE(store->check_pairing_code(codes.back()).has_value());
}

}  // namespace
}  // namespace qv::server
