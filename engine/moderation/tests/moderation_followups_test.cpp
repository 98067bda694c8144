#include <gtest/gtest.h>

#include <string>

#include "moderation_fixture.hpp"
#include "qv/engine/moderation/panic_state.hpp"
#include "qv/engine/moderation/timeout_count.hpp"
#include "qv/json/write.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine::test {
namespace {

class FollowupsTest : public ModerationTest {
 protected:
  void add_identity(const std::string& platform, const std::string& user_id) {
    exec(
        "INSERT OR IGNORE INTO viewers(id) VALUES (1);"
        "INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen) "
        "VALUES ('" +
        platform + "', '" + user_id + "', 1, 'l', 'd', 1, 1)");
  }
  std::int64_t timeouts(const std::string& platform, const std::string& user_id) {
    return scalar("SELECT timeouts FROM viewer_identities WHERE platform = '" + platform + "' AND user_id = '" +
                  user_id + "'");
  }
};

TEST_F(FollowupsTest, TimeoutsAreCountedPerPlatformIdentity) {
  add_identity("twitch", "u1");
  add_identity("kick", "u1");
  log::LogCapture logs;
  run(count_timeout(*engine_, Platform::Twitch, "u1"));
  run(count_timeout(*engine_, Platform::Twitch, "u1"));
  // A viewer the store never saw is no error.
  run(count_timeout(*engine_, Platform::YouTube, "ghost"));
  EXPECT_EQ(timeouts("twitch", "u1"), 2);
  EXPECT_EQ(timeouts("kick", "u1"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM viewer_identities"), 2);
  EXPECT_TRUE(logs.with_message("couldn't count a timeout").empty());
}

TEST_F(FollowupsTest, AFailedTimeoutCountIsOnlyLogged) {
  exec("DROP TABLE viewer_identities");
  log::LogCapture logs;
  run(count_timeout(*engine_, Platform::Twitch, "u1"));
  auto warned = logs.with_message("couldn't count a timeout");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_EQ(warned[0].level, log::Level::warn);
  ASSERT_TRUE(warned[0].field("err"));
  EXPECT_FALSE(warned[0].field("err")->empty());
}

TEST_F(FollowupsTest, PanicModeGivesThePlanWhetherOnOrOff) {
  bot::PanicConfig plan;
  plan.hotkey = "Ctrl+F9";
  plan.slow_mode_seconds = 30;
  plan.subscribers_only = true;
  struct Case {
    bool on;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    {
      auto state = engine_->write_pipeline_state();
      state->panic_active = c.on;
      state->bot.panic = plan;
    }
    const PanicState got = panic_mode(*engine_);
    EXPECT_EQ(got.on, c.on);
    EXPECT_EQ(got.plan, plan);
  }
}

TEST_F(FollowupsTest, PanicStateAnswersOnAndPlan) {
  const PanicState off{false, bot::PanicConfig{}};
  EXPECT_EQ(json::write_text(off),
            R"({"on":false,"plan":{"followers_only":true,"followers_only_minutes":10,"emote_only":false,)"
            R"("slow_mode_seconds":10,"hold_new_accounts":true,"pause_alerts":true,"pause_tts":true,)"
            R"("hotkey":"Ctrl+Alt+Shift+P","subscribers_only":false}})");
}

}  // namespace
}  // namespace qv::engine::test
