#include "qv/engine/methods/moderation_actions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "methods_fixture.hpp"
#include "qv/json/read.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine::test {
namespace {

using testkit::FakeConnector;

class ModerationTest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    speech_ = std::make_shared<RecordingSpeechCleanup>();
    actions_ = std::make_unique<ModerationActions>(*engine_, speech_);
  }
  void TearDown() override { actions_.reset(); }

  bot::BanList engine_bans() { return engine_->read_pipeline_state()->bot.ban_list; }
  std::string stored_bans() { return text("SELECT value FROM settings WHERE key = 'ban_list'"); }
  void add_viewer(int viewer, const std::string& platform, const std::string& user_id, int first_seen) {
    exec("INSERT OR IGNORE INTO viewers(id) VALUES (" + std::to_string(viewer) + ");" +
         "INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen) "
         "VALUES ('" +
         platform + "', '" + user_id + "', " + std::to_string(viewer) + ", 'l', 'd', " + std::to_string(first_seen) +
         ", 0)");
  }

  std::shared_ptr<RecordingSpeechCleanup> speech_;
  std::unique_ptr<ModerationActions> actions_;
};

std::string error_text(const Result<void, EngineError>& r) { return r ? "<ok>" : r.error().text(); }

TEST_F(ModerationTest, TimeoutRangeIsCheckedBeforeThePlatform) {
  auto twitch = connect(Platform::Twitch);
  struct Case {
    std::uint32_t seconds;
    bool ok;
  } cases[] = {{0, false}, {1, true}, {1'209'600, true}, {1'209'601, false}};
  for (const auto& c : cases) {
    twitch->clear_calls();
    auto done = run(actions_->timeout_user(Platform::Twitch, "u1", c.seconds, std::string("spam")));
    EXPECT_EQ(static_cast<bool>(done), c.ok) << c.seconds;
    EXPECT_EQ(twitch->calls_of("timeout_user").size(), c.ok ? 1u : 0u) << c.seconds;
    if (!c.ok) {
      ASSERT_TRUE(std::holds_alternative<EngineError::Invalid>(done.error().kind));
      EXPECT_EQ(done.error().text(), "Timeouts are 1 second to 14 days.");
    }
  }
}

TEST_F(ModerationTest, TimeoutCleansUpAndCountsEvenWhenCountingFails) {
  auto twitch = connect(Platform::Twitch);
  add_viewer(1, "twitch", "u1", 1);
  ASSERT_TRUE(run(actions_->timeout_user(Platform::Twitch, "u1", 600, std::nullopt)));
  EXPECT_EQ(speech_->calls(), (std::vector<std::string>{"stop twitch u1", "drop twitch u1"}));
  EXPECT_EQ(scalar("SELECT timeouts FROM viewer_identities WHERE user_id = 'u1'"), 1);

  exec("DROP TABLE viewer_identities");
  log::LogCapture logs;
  EXPECT_TRUE(run(actions_->timeout_user(Platform::Twitch, "u1", 600, std::nullopt)));
  auto warned = logs.with_message("couldn't count a timeout");
  ASSERT_EQ(warned.size(), 1u);
  EXPECT_EQ(warned[0].target, "quorvel_engine::actions");
  EXPECT_TRUE(warned[0].field("err"));
}

TEST_F(ModerationTest, PlatformFailuresOfDeleteAndTimeoutChangeNothing) {
  EXPECT_EQ(error_text(run(actions_->delete_message(Platform::Kick, "m1"))), "Kick isn't connected");
  EXPECT_EQ(error_text(run(actions_->timeout_user(Platform::YouTube, "u1", 5, std::nullopt))),
            "YouTube isn't connected");

  auto twitch = connect(Platform::Twitch);
  twitch->set_answer<void>("timeout_user", fail(twitch->error(ConnectorError::Refused{"no"})));
  twitch->set_answer<void>("delete_message", fail(twitch->error(ConnectorError::Refused{"no"})));
  auto timed = run(actions_->timeout_user(Platform::Twitch, "u1", 5, std::nullopt));
  ASSERT_FALSE(timed);
  EXPECT_TRUE(std::holds_alternative<EngineError::Platform>(timed.error().kind));
  EXPECT_FALSE(run(actions_->delete_message(Platform::Twitch, "m1")));
  EXPECT_TRUE(speech_->calls().empty());
  EXPECT_FALSE(engine_->is_message_hidden(Platform::Twitch, "m1"));
}

TEST_F(ModerationTest, DeleteNeedsAStoredFacebookComment) {
  auto facebook = connect(Platform::Facebook);
  auto twitch = connect(Platform::Twitch);
  auto unknown = run(actions_->delete_message(Platform::Facebook, "c1"));
  ASSERT_FALSE(unknown);
  const auto* missing = std::get_if<EngineError::Missing>(&unknown.error().kind);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->code, "facebook_comment_unknown");
  EXPECT_EQ(missing->message, "Quorvel hasn't seen that comment on your Page.");
  EXPECT_EQ(missing->hint, "Only comments that came in on your live video can be deleted here.");
  EXPECT_TRUE(facebook->calls_of("delete_message").empty());

  ASSERT_TRUE(run(actions_->delete_message(Platform::Twitch, "c1")));
  EXPECT_EQ(twitch->calls_of("delete_message").size(), 1u);
  EXPECT_TRUE(engine_->is_message_hidden(Platform::Twitch, "c1"));

  exec(
      "INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data) "
      "VALUES ('e1', 'facebook', 'c1', 'chat_message', 'live', 1, 1, '{}')");
  ASSERT_TRUE(run(actions_->delete_message(Platform::Facebook, "c1")));
  EXPECT_EQ(facebook->calls_of("delete_message").size(), 1u);
  EXPECT_TRUE(engine_->is_message_hidden(Platform::Facebook, "c1"));
}

TEST_F(ModerationTest, BanOutcomes) {
  auto facebook = connect(Platform::Facebook);
  facebook->set_answer<void>("ban_user", fail(facebook->error(ConnectorError::Unsupported{"ban viewers"})));

  // Only a platform that can't ban: nothing recorded.
  auto fb = run(actions_->ban_user(Platform::Facebook, "f1", "fan", std::nullopt, std::nullopt, false));
  ASSERT_TRUE(fb) << fb.error().text();
  EXPECT_TRUE(fb->banned.empty());
  ASSERT_EQ(fb->failed.size(), 1u);
  EXPECT_EQ(fb->failed[0].reason, facebook->error(ConnectorError::Unsupported{"ban viewers"}).text());
  EXPECT_TRUE(engine_bans().entries.empty());
  EXPECT_EQ(stored_bans(), "");

  // Not connected: reported, and still recorded.
  auto kick = run(actions_->ban_user(Platform::Kick, "k1", "troll", std::nullopt, std::string("spam"), false));
  ASSERT_TRUE(kick) << kick.error().text();
  EXPECT_EQ(json::write_text(*kick), R"({"banned":[],"failed":[{"platform":"kick","reason":"Kick isn't connected"}]})");
  ASSERT_EQ(engine_bans().entries.size(), 1u);
  const bot::BanEntry entry = engine_bans().entries[0];
  EXPECT_EQ(entry.user_id, "k1");
  EXPECT_EQ(entry.display_name, "troll");
  EXPECT_EQ(entry.reason, "spam");
  EXPECT_GT(entry.at, 0);
  EXPECT_EQ(json::read_text<bot::BanList>(stored_bans()).value_or(bot::BanList{}), engine_bans());

  // The same viewer again: still one entry.
  ASSERT_TRUE(run(actions_->ban_user(Platform::Kick, "k1", "troll", std::nullopt, std::nullopt, false)));
  EXPECT_EQ(engine_bans().entries.size(), 1u);
}

TEST_F(ModerationTest, BanEverywhereTriesLinkedIdentitiesInOrder) {
  auto twitch = connect(Platform::Twitch);
  auto youtube = connect(Platform::YouTube);
  add_viewer(7, "twitch", "t1", 10);
  add_viewer(7, "kick", "k1", 20);
  add_viewer(7, "youtube", "y1", 30);
  add_viewer(7, "nowhere", "n1", 40);  // a platform that doesn't parse is skipped

  auto out = run(actions_->ban_user(Platform::Twitch, "t1", "troll", std::string("Troll"), std::nullopt, true));
  ASSERT_TRUE(out) << out.error().text();
  EXPECT_EQ(out->banned, (std::vector<Platform>{Platform::Twitch, Platform::YouTube}));
  ASSERT_EQ(out->failed.size(), 1u);
  EXPECT_EQ(out->failed[0].platform, Platform::Kick);
  EXPECT_EQ(speech_->calls(),
            (std::vector<std::string>{"stop twitch t1", "drop twitch t1", "stop youtube y1", "drop youtube y1"}));
  ASSERT_EQ(engine_bans().entries.size(), 1u);
  const bot::BanEntry entry = engine_bans().entries[0];
  EXPECT_EQ(entry.display_name, "Troll");
  EXPECT_TRUE(entry.everywhere);
  EXPECT_EQ(entry.linked, (std::vector<bot::LinkedAccount>{{Platform::Kick, "k1"}, {Platform::YouTube, "y1"}}));
}

TEST_F(ModerationTest, AFailedBanSaveLeavesTheEngineListAlone) {
  exec(
      "CREATE TRIGGER no_bans BEFORE INSERT ON settings WHEN NEW.key = 'ban_list' "
      "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  auto out = run(actions_->ban_user(Platform::Kick, "k1", "troll", std::nullopt, std::nullopt, false));
  ASSERT_FALSE(out);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(out.error().kind));
  EXPECT_TRUE(engine_bans().entries.empty());
}

TEST_F(ModerationTest, UnbanSavesFirstThenCallsThePlatform) {
  ASSERT_TRUE(run(actions_->ban_user(Platform::Twitch, "t1", "troll", std::nullopt, std::nullopt, false)));
  {
    auto state = engine_->write_pipeline_state();
    bot::BanEntry no_id;
    no_id.platform = Platform::Twitch;
    no_id.login = "anon";
    state->bot.ban_list.entries.push_back(no_id);
  }
  // Not connected: the local unban stands.
  ASSERT_TRUE(run(actions_->unban_user(Platform::Twitch, "t1")));
  ASSERT_EQ(engine_bans().entries.size(), 1u);
  EXPECT_EQ(engine_bans().entries[0].login, "anon");
  EXPECT_EQ(json::read_text<bot::BanList>(stored_bans()).value_or(bot::BanList{}), engine_bans());

  // An entry without an id stays, yet the list is saved and the platform called.
  exec("DELETE FROM settings WHERE key = 'ban_list'");
  auto twitch = connect(Platform::Twitch);
  twitch->set_answer<void>("unban_user", fail(twitch->error(ConnectorError::Refused{"no"})));
  auto refused = run(actions_->unban_user(Platform::Twitch, "anon-id"));
  ASSERT_FALSE(refused);
  EXPECT_TRUE(std::holds_alternative<EngineError::Platform>(refused.error().kind));
  EXPECT_EQ(twitch->calls_of("unban_user").size(), 1u);
  EXPECT_NE(stored_bans(), "");
  EXPECT_EQ(engine_bans().entries.size(), 1u);
}

}  // namespace
}  // namespace qv::engine::test
