#include "qv/engine/commands/builtin_commands.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "commands_fixture.hpp"
#include "qv/store/events/markers.hpp"

namespace qv::engine::test {
namespace {

using chat::BuiltinCommand;
using testkit::FakeConnector;
constexpr std::int64_t kDay = 86'400'000;

class BuiltinCommandsTest : public CommandsTest {
 protected:
  Actor ann = viewer("u1", "Ann");
  Actor bob = viewer("u2", "Bob");
  Actor host = viewer("h1", "Host", roles::BROADCASTER);
};

TEST_F(BuiltinCommandsTest, EightBallPromptsOrAnswersFromItsTable) {
  struct Case {
    std::vector<std::string> question;
    std::uint64_t draw;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {{}, 0, "@Ann, ask me a question: !8ball will we win?"},
      {{"will", "we", "win?"}, 0, "@Ann, It is certain."},
      {{"really?"}, 39, "@Ann, Very doubtful."},
      {{"really?"}, 15, "@Ann, Don't count on it."},
  };
  for (const auto& c : cases) {
    draws({c.draw});
    EXPECT_EQ(ask(ann, BuiltinCommand::EightBall, c.question), c.reply) << c.draw;
  }
}

TEST_F(BuiltinCommandsTest, DiceRollsWhatTheArgumentAsksOrExplains) {
  const std::string usage = "@Ann, Roll like !roll 2d6 (1 to 10 dice, 2 to 1000 sides).";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::uint64_t> draws;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {{}, {3}, "@Ann rolled a d6: 4"},
      {{"d20"}, {19}, "@Ann rolled a d20: 20"},
      {{"20"}, {20}, "@Ann rolled a d20: 1"},
      {{"3D6"}, {0, 7, 5}, "@Ann rolled 3d6: 1 + 2 + 6 = 9"},
      {{"11d6"}, {}, usage},
      {{"0d6"}, {}, usage},
      {{"2d1"}, {}, usage},
      {{"2d1001"}, {}, usage},
      {{"-2d6"}, {}, usage},
      {{"+"}, {}, usage},
      {{"2dx"}, {}, usage},
  };
  for (const auto& c : cases) {
    draws(c.draws);
    EXPECT_EQ(ask(ann, BuiltinCommand::Dice, c.args), c.reply) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST_F(BuiltinCommandsTest, UptimeCountsFromTheStreamStartOnlyWhileLive) {
  EXPECT_EQ(ask(ann, BuiltinCommand::Uptime), "We're not live right now.");
  live_since(kNow - 5'400'000);
  EXPECT_EQ(ask(ann, BuiltinCommand::Uptime), "We've been live for 1 hour, 30 minutes.");
  // A start time left over after the stream ended is not used.
  engine_->write_pipeline_state()->live[Platform::Twitch] = false;
  EXPECT_EQ(ask(ann, BuiltinCommand::Uptime), "We're not live right now.");
}

TEST_F(BuiltinCommandsTest, WatchTimeReadsTheSpeakersMinutes) {
  EXPECT_EQ(ask(viewer("", "Anonymous"), BuiltinCommand::Watchtime), std::nullopt);
  EXPECT_EQ(ask(ann, BuiltinCommand::Watchtime),
            "@Ann, your watch time starts counting while you chat during a stream.");
  ASSERT_TRUE(store::add_watch_minutes(*engine_->db(), {{Platform::Twitch, "u1"}}, 90));
  EXPECT_EQ(ask(ann, BuiltinCommand::Watchtime), "@Ann has watched for 1 hour, 30 minutes.");
  // Minutes on another platform are another viewer's.
  Actor kick_ann = ann;
  kick_ann.platform = Platform::Kick;
  EXPECT_EQ(ask(kick_ann, BuiltinCommand::Watchtime),
            "@Ann, your watch time starts counting while you chat during a stream.");
}

TEST_F(BuiltinCommandsTest, FollowAgeOfTheBroadcasterAndOfTheSpeaker) {
  auto twitch = connect();
  twitch->set_answer<std::optional<std::int64_t>>("followed_since", std::optional<std::int64_t>(kNow - 3 * kDay));

  EXPECT_EQ(ask(host, BuiltinCommand::Followage), "@Host, it's your channel!");
  EXPECT_TRUE(twitch->calls_of("followed_since").empty());
  // A lone "@" is about the speaker, and the broadcaster is then asked about like anyone.
  EXPECT_EQ(ask(host, BuiltinCommand::Followage, {"@"}), "Host has followed for 3 days.");
  EXPECT_EQ(ask(ann, BuiltinCommand::Followage), "Ann has followed for 3 days.");
  EXPECT_EQ(twitch->texts(), (std::vector<std::string>{"followed_since(h1)", "followed_since(u1)"}));
  EXPECT_EQ(ask(viewer("", "Anonymous"), BuiltinCommand::Followage), std::nullopt);
}

TEST_F(BuiltinCommandsTest, FollowAgeOfAnotherViewerFallsBackToTheEventLog) {
  seen(bob);
  followed(bob, kNow - 2 * kDay);
  tools_.platform_deadline = std::chrono::milliseconds(50);

  EXPECT_EQ(ask(ann, BuiltinCommand::Followage, {"@@nobody"}), "I haven't seen @nobody in chat yet.");
  // No connector at all.
  EXPECT_EQ(ask(ann, BuiltinCommand::Followage, {"@BOB"}), "Bob has followed for 2 days.");
  // A platform that doesn't answer in time.
  auto twitch = connect();
  twitch->hold("followed_since");
  EXPECT_EQ(ask(ann, BuiltinCommand::Followage, {"bob"}), "Bob has followed for 2 days.");
  twitch->release("followed_since");
  // A platform that fails.
  twitch->push_answer<std::optional<std::int64_t>>("followed_since",
                                                   fail(twitch->error(ConnectorError::NotConnected{})));
  EXPECT_EQ(ask(ann, BuiltinCommand::Followage, {"bob"}), "Bob has followed for 2 days.");
  // Nothing anywhere.
  seen(ann);
  EXPECT_EQ(ask(bob, BuiltinCommand::Followage, {"ann"}), "Ann doesn't follow the channel yet.");
}

TEST_F(BuiltinCommandsTest, ShoutoutFillsTheTemplate) {
  struct Case {
    Platform platform;
    std::optional<std::string> game;  // none: no connector
    std::vector<std::string> args;
    std::string template_text;
    std::string reply;
  };
  const std::string standard(bot::kDefaultShoutout);
  const std::vector<Case> cases = {
      {Platform::Twitch,
       "Chess",
       {"@SomeOne"},
       standard,
       "Go show some love to SomeOne! They were last playing Chess. https://www.twitch.tv/someone"},
      {Platform::Twitch,
       std::nullopt,
       {"SomeOne"},
       standard,
       "Go show some love to SomeOne! https://www.twitch.tv/someone"},
      {Platform::Kick, std::nullopt, {"Pal"}, standard, "Go show some love to Pal! https://kick.com/pal"},
      {Platform::YouTube, "Chess", {"Pal"}, standard, "Go show some love to Pal! They were last playing Chess."},
      {Platform::Twitch, std::nullopt, {"Pal"}, "Hi  {target}\n\n  again ", "Hi Pal again"},
      {Platform::Twitch, std::nullopt, {"Pal"}, "Hi {target", ""},
      {Platform::Twitch, std::nullopt, {"@"}, standard, "@Host, who? Type !so @name."},
      {Platform::Twitch, std::nullopt, {}, standard, "@Host, who? Type !so @name."},
  };
  for (const auto& c : cases) {
    engine_->remove_connector(Platform::Twitch);
    if (c.game) {
      auto fake = connect(c.platform);
      fake->set_answer<std::optional<std::string>>("lookup_user", *c.game);
    }
    modules_.shoutout.template_ = c.template_text;
    Actor speaker = host;
    speaker.platform = c.platform;
    EXPECT_EQ(ask(speaker, BuiltinCommand::Shoutout, c.args, true), c.reply) << c.template_text;
    engine_->remove_connector(c.platform);
  }
}

TEST_F(BuiltinCommandsTest, ShoutoutLeavesTheGameOutWhenThePlatformIsSlow) {
  tools_.platform_deadline = std::chrono::milliseconds(50);
  auto twitch = connect();
  twitch->set_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>("Chess"));
  twitch->hold("lookup_user");
  EXPECT_EQ(ask(host, BuiltinCommand::Shoutout, {"Pal"}, true), "Go show some love to Pal! https://www.twitch.tv/pal");
  twitch->release("lookup_user");
  EXPECT_EQ(twitch->texts(), (std::vector<std::string>{"lookup_user(Pal)"}));
}

TEST_F(BuiltinCommandsTest, GameAndTitleAreHandedToTheShowRunner) {
  EXPECT_EQ(ask(ann, BuiltinCommand::Title), std::nullopt);
  std::vector<std::string> seen_calls;
  tools_.game_title = [&seen_calls](Engine, Actor speaker, bot::ModulesConfig, BuiltinCommand command, std::string rest,
                                    bool privileged) -> boost::asio::awaitable<std::optional<std::string>> {
    seen_calls.push_back(speaker.display_name + " " + std::to_string(static_cast<int>(command)) + " [" + rest + "] " +
                         (privileged ? "mod" : "viewer"));
    co_return "The title hasn't been set from Quorvel yet.";
  };
  EXPECT_EQ(ask(ann, BuiltinCommand::Title), "The title hasn't been set from Quorvel yet.");
  EXPECT_EQ(ask(host, BuiltinCommand::Game, {}, true), "The title hasn't been set from Quorvel yet.");
  EXPECT_EQ(seen_calls, (std::vector<std::string>{"Ann 10 [] viewer", "Host 9 [] mod"}));
}

}  // namespace
}  // namespace qv::engine::test
