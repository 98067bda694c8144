#include "qv/store/accounts/accounts.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "accounts_fixture.hpp"

namespace qv::store {
namespace {

class AccountsTest : public test::DbTest {
 protected:
  static AccountRecord account(const std::string& platform, const std::string& user) {
    return {platform, user, "login", "Shown", std::nullopt, {"chat:read", "bits:read"}, 42};
  }
  void total(Platform p, TotalMetric m, std::uint64_t v) {
    ChannelTotal t;
    t.value = v;
    ASSERT_TRUE(save_channel_total(*db_, p, m, t));
  }
  std::int64_t totals_of(const std::string& platform) {
    return scalar("SELECT COUNT(*) FROM channel_totals WHERE platform = '" + platform + "'");
  }
};

TEST_F(AccountsTest, ConnectingAnotherUserDropsThePlatformsTotals) {
  EXPECT_EQ(connect_account(*db_, account("twitch", "u1")).value(), false);
  EXPECT_EQ(text("SELECT scopes FROM accounts"), R"(["chat:read","bits:read"])");
  EXPECT_EQ(scalar("SELECT avatar_url IS NULL FROM accounts"), 1);
  total(Platform::Twitch, TotalMetric::Followers, 10);
  total(Platform::Kick, TotalMetric::Followers, 10);

  struct Step {
    const char* label;
    bool connect;  // else save_account
    const char* user;
    bool dropped;
    std::int64_t twitch_totals;
  };
  const Step steps[] = {
      {"same user again", true, "u1", false, 1},
      {"profile of another user", false, "u2", false, 1},
      {"another user connects", true, "u3", true, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.label);
    if (s.connect) {
      EXPECT_EQ(connect_account(*db_, account("twitch", s.user)).value(), s.dropped);
    } else {
      ASSERT_TRUE(save_account(*db_, account("twitch", s.user)));
    }
    EXPECT_EQ(text("SELECT user_id FROM accounts WHERE platform = 'twitch'"), s.user);
    EXPECT_EQ(totals_of("twitch"), s.twitch_totals);
  }
  EXPECT_EQ(totals_of("kick"), 1);
}

TEST_F(AccountsTest, ForgetDropsTotalsWithOrWithoutAnAccount) {
  ASSERT_TRUE(connect_account(*db_, account("twitch", "u1")));
  total(Platform::Twitch, TotalMetric::PaidSubs, 3);
  total(Platform::Kick, TotalMetric::Followers, 3);
  EXPECT_EQ(forget_platform(*db_, Platform::Twitch).value(), true);
  EXPECT_EQ(forget_platform(*db_, Platform::Kick).value(), false);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM channel_totals"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM accounts"), 0);
}

TEST_F(AccountsTest, TotalsRoundTripAndSkipUnknownNames) {
  ChannelTotal full;
  full.value = std::numeric_limits<std::uint64_t>::max();
  full.status = TotalStatus::Error;
  full.reason = diagnostics::ChannelTotalReason::Reconnect;
  full.rounded = true;
  full.since_connected = true;
  full.updated_at = 77;
  ASSERT_TRUE(save_channel_total(*db_, Platform::YouTube, TotalMetric::PaidSubs, full));
  EXPECT_EQ(scalar("SELECT value FROM channel_totals"), std::numeric_limits<std::int64_t>::max());
  // Saving again for the same platform and metric replaces the row.
  ASSERT_TRUE(save_channel_total(*db_, Platform::YouTube, TotalMetric::PaidSubs, full));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM channel_totals"), 1);

  exec(
      "INSERT INTO channel_totals(platform, metric, value, status) VALUES ('kick', 'followers', -5, 'hidden'),"
      "('myspace', 'followers', 1, 'ok'), ('kick', 'likes', 1, 'ok'), ('twitch', 'followers', 1, 'fine')");
  auto list = channel_totals(*db_);
  ASSERT_TRUE(list) << list.error().text();
  ASSERT_EQ(list->size(), 2u);
  auto expected = full;
  expected.value = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ((*list)[0], (StoredChannelTotal{Platform::YouTube, TotalMetric::PaidSubs, expected}));
  ChannelTotal negative;
  negative.status = TotalStatus::Hidden;
  EXPECT_EQ((*list)[1], (StoredChannelTotal{Platform::Kick, TotalMetric::Followers, negative}));

  // A column of another type fails the whole read.
  exec("UPDATE channel_totals SET updated_at = 'soon' WHERE platform = 'kick'");
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(channel_totals(*db_).error().kind));
}

}  // namespace
}  // namespace qv::store
