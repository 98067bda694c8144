#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "qv/engine/features/auto_reply_api_error.hpp"
#include "qv/engine/features/edit_merge.hpp"
#include "qv/engine/features/gamble_refusal.hpp"
#include "qv/engine/features/live_since.hpp"
#include "qv/engine/features/platform_user_set.hpp"
#include "qv/engine/features/random_seed.hpp"

namespace qv::engine {
namespace {

chat::AutoReplyError pattern_error(ReplyRegexError::Kind kind) {
  chat::AutoReplyError e;
  e.kind = chat::AutoReplyError::Kind::Pattern;
  e.pattern.kind = kind;
  e.pattern.position = 3;
  e.pattern.description = "missing )";
  return e;
}

TEST(AutoReplyApiError, PatternAndLengthProblemsHaveTheirOwnAnswers) {
  using P = ReplyRegexError::Kind;
  chat::AutoReplyError too_long;
  too_long.kind = chat::AutoReplyError::Kind::ReplyTooLong;
  too_long.length = 501;
  struct Case {
    chat::AutoReplyError error;
    std::uint16_t status;
    std::string_view code;
    std::string hint;
  };
  const std::vector<Case> cases = {
      {pattern_error(P::PatternProblem), 422, "bad_pattern",
       "Check brackets and put a \\ before special characters like ? . ( or [. Or use Contains instead."},
      {pattern_error(P::PatternTooComplex), 422, "pattern_too_complex",
       "Look for a word or phrase instead, like discord."},
      {pattern_error(P::PatternMatchesAll), 422, "pattern_too_broad", "Look for a word or phrase instead, like discord."},
      {too_long, 413, "reply_too_long", "Shorten the reply; chat cuts longer messages."},
  };
  for (const auto& c : cases) {
    const EngineError e = auto_reply_api_error(c.error);
    const auto* api = std::get_if<EngineError::Api>(&e.kind);
    ASSERT_NE(nullptr, api) << c.code;
    EXPECT_EQ(c.status, api->error.status);
    EXPECT_EQ(c.code, api->error.code);
    EXPECT_EQ(c.error.message(), api->error.message);
    EXPECT_EQ(c.hint, api->error.hint);
  }
  EXPECT_EQ("reply: 501 characters is too long; replies can be up to 500.", too_long.message());
}

TEST(AutoReplyApiError, OtherProblemsAreInvalid) {
  chat::AutoReplyError e;
  e.kind = chat::AutoReplyError::Kind::BadCooldown;
  e.field = "cooldown_s";
  EXPECT_EQ(EngineError(EngineError::Invalid{"cooldown_s: use 0 to 86400 seconds."}), auto_reply_api_error(e));
}

TEST(GambleRefusal, Replies) {
  struct Case {
    GambleRefusal kind;
    std::int64_t amount;
    const char* points;
    const char* text;
  };
  const std::vector<Case> cases = {
      {GambleRefusal::NotAnAmount, 0, "points", "@Ann, bet a number, half, all or a percentage like 10%."},
      {GambleRefusal::BelowMinimum, 1, "points", "@Ann, the smallest bet is 1 point."},
      {GambleRefusal::AboveMaximum, 10000, "points", "@Ann, the biggest bet is 10,000 points."},
      {GambleRefusal::MoreThanOwned, 1, "bliss", "@Ann, you only have 1 bliss."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, gamble_refusal_text("Ann", c.kind, c.amount, c.points));
}

TEST(RandomSeed, ClockFallback) {
  EXPECT_EQ(0u, clock_seed(-5));
  EXPECT_EQ(6364136223846793005ULL, clock_seed(1));
  EXPECT_EQ(1000ULL * 6364136223846793005ULL, clock_seed(1000));  // wraps
  EXPECT_NE(random_seed(), random_seed());
}

TEST(LiveSince, NeedsAStartAndALivePlatform) {
  struct Case {
    std::optional<std::int64_t> started;
    std::map<Platform, std::uint8_t> live;
    std::optional<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {5, {{Platform::Twitch, 1}}, 5},
      {5, {{Platform::Twitch, 0}, {Platform::Kick, 2}}, std::nullopt},
      {5, {}, std::nullopt},
      {std::nullopt, {{Platform::Twitch, 1}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, live_since(c.started, c.live));
}

TEST(PlatformUserSet, PlatformAndBytesBothCount) {
  PlatformUserSet s;
  EXPECT_TRUE(s.insert(Platform::Twitch, "ann"));
  EXPECT_FALSE(s.insert(Platform::Twitch, "ann"));
  EXPECT_TRUE(s.contains(Platform::Twitch, "ann"));
  EXPECT_FALSE(s.contains(Platform::YouTube, "ann"));
  EXPECT_FALSE(s.contains(Platform::Twitch, "Ann"));
  EXPECT_FALSE(s.contains(Platform::Twitch, std::string_view("ann\0", 4)));
}

TEST(EditMerge, SameKeyWithinTheWindow) {
  using std::chrono::milliseconds;
  const Instant t0 = Instant::from_nanos(10'000'000'000);
  const EditMergeKey key{"Move", "source", 7};
  struct Case {
    const char* name;
    std::optional<EditMergeKey> entry_key;
    bool long_merge;
    milliseconds after;
    bool merges;
  };
  const std::vector<Case> cases = {
      {"0.9 s", key, false, milliseconds(900), true},
      {"1.0 s", key, false, milliseconds(1000), false},
      {"long window at 29.9 s", key, true, milliseconds(29'900), true},
      {"long window at 30 s", key, true, milliseconds(30'000), false},
      {"clock before the entry", key, false, milliseconds(-5000), true},
      {"no key", std::nullopt, false, milliseconds(0), false},
      {"other number", EditMergeKey{"Move", "source", 8}, false, milliseconds(0), false},
      {"other kind", EditMergeKey{"Move", "scene", 7}, false, milliseconds(0), false},
  };
  for (const auto& c : cases) {
    const EditEntryStamp last{c.entry_key, t0, c.long_merge};
    EXPECT_EQ(c.merges, edit_continues_last(key, last, t0 + c.after)) << c.name;
  }
}

}  // namespace
}  // namespace qv::engine
