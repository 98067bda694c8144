// The panic plan: which chat-mode changes each platform gets, in which order, and the
// pauses that only turning panic mode on carries.
#include "qv/core/engage/panic_plan.hpp"

#include <gtest/gtest.h>

namespace qv::engage {
namespace {

using enum ChatMode;

const std::vector<ChatMode> kAllModes{FollowersOnly, SubscribersOnly, EmoteOnly, Slow};

bot::PanicConfig config_followers_emote_slow() {
  bot::PanicConfig c;
  c.followers_only = true;
  c.followers_only_minutes = 10;
  c.emote_only = true;
  c.subscribers_only = false;
  c.slow_mode_seconds = 30;
  c.pause_alerts = true;
  c.pause_tts = true;
  c.hold_new_accounts = true;
  return c;
}

TEST(PanicPlan, SplitsChangesByWhatEachPlatformSupports) {
  const PanicPlan plan =
      chat_mode_actions(config_followers_emote_slow(),
                        {{Platform::Twitch, kAllModes}, {Platform::Kick, {Slow}}, {Platform::YouTube, {}}}, true);
  const std::vector<ChatModeChange> all{{FollowersOnly, 10, true}, {EmoteOnly, std::nullopt, true}, {Slow, 30, true}};
  ASSERT_EQ(plan.platforms.size(), 3u);
  EXPECT_EQ(plan.platforms[0], (PlatformChatModes{Platform::Twitch, all, {}}));
  EXPECT_EQ(plan.platforms[1], (PlatformChatModes{Platform::Kick, {{Slow, 30, true}}, {FollowersOnly, EmoteOnly}}));
  EXPECT_EQ(plan.platforms[2], (PlatformChatModes{Platform::YouTube, {}, {FollowersOnly, EmoteOnly, Slow}}));
  EXPECT_TRUE(plan.pause_alerts && plan.pause_tts && plan.hold_new_accounts);
}

TEST(PanicPlan, TurningOffRepeatsTheChangesWithoutPauses) {
  bot::PanicConfig c = config_followers_emote_slow();
  c.subscribers_only = true;
  const PanicPlan plan = chat_mode_actions(c, {{Platform::Twitch, kAllModes}}, false);
  const std::vector<ChatModeChange> off{{FollowersOnly, 10, false},
                                        {EmoteOnly, std::nullopt, false},
                                        {SubscribersOnly, std::nullopt, false},
                                        {Slow, 30, false}};
  EXPECT_EQ(plan, (PanicPlan{{{Platform::Twitch, off, {}}}, false, false, false}));
}

TEST(PanicPlan, NothingEnabledGivesEmptyListsForEveryPlatform) {
  bot::PanicConfig c;
  c.followers_only = false;
  c.emote_only = false;
  c.subscribers_only = false;
  c.slow_mode_seconds = 0;
  c.pause_alerts = false;
  const PanicPlan plan = chat_mode_actions(c, {{Platform::Twitch, kAllModes}, {Platform::Kick, {}}}, true);
  EXPECT_EQ(
      plan,
      (PanicPlan{{{Platform::Twitch, {}, {}}, {Platform::Kick, {}, {}}}, false, c.pause_tts, c.hold_new_accounts}));
}

}  // namespace
}  // namespace qv::engage
