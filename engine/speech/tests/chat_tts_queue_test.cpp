#include "qv/engine/speech/chat_tts_queue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace qv::engine {
namespace {

constexpr std::int64_t T0 = 1'700'000'000'000;

ChatTtsItem item(const std::string& id, const std::string& user = "u1", Platform platform = Platform::Twitch) {
  return ChatTtsItem{id, "say " + id, "ev-" + id, std::nullopt, user, platform};
}

// The hand-out `next` gives, or a failure naming what came instead.
ChatTtsHandOut take(ChatTtsQueue& q, std::int64_t now, std::uint32_t cooldown_s = 0) {
  ChatTtsNext n = q.next(now, cooldown_s);
  if (auto* h = std::get_if<ChatTtsHandOut>(&n)) return *h;
  ADD_FAILURE() << "no item handed out (index " << n.index() << ")";
  return {};
}

TEST(ChatTtsQueue, PushHonoursLimitAndPerSenderCooldown) {
  struct Step {
    const char* sender;
    std::uint64_t limit;
    std::uint32_t cooldown_s;
    std::int64_t at;
    ChatTtsPush expected;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a limit of 0 still takes one", {{"a", 0, 0, T0, ChatTtsPush::Queued}, {"b", 0, 0, T0, ChatTtsPush::Full}}},
      {"cooldown ends at exactly 30 s",
       {{"a", 9, 30, T0, ChatTtsPush::Queued},
        {"a", 9, 30, T0 + 29'999, ChatTtsPush::CoolingDown},
        {"a", 9, 30, T0 + 30'000, ChatTtsPush::Queued}}},
      {"a full queue doesn't start the cooldown",
       {{"a", 1, 30, T0, ChatTtsPush::Queued},
        {"b", 1, 30, T0, ChatTtsPush::Full},
        {"b", 2, 30, T0 + 1, ChatTtsPush::Queued}}},
      {"cooldown 0 never refuses", {{"a", 9, 0, T0, ChatTtsPush::Queued}, {"a", 9, 0, T0, ChatTtsPush::Queued}}},
  };
  for (const Case& c : cases) {
    ChatTtsQueue q;
    int n = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(q.push(item("i" + std::to_string(n++)), s.sender, s.limit, s.cooldown_s, s.at), s.expected)
          << c.name << ", step " << n;
    }
  }
}

TEST(ChatTtsQueue, TheSenderBeyond2000EvictsTheOldest) {
  ChatTtsQueue q;
  for (int i = 0; i < 2001; ++i) ASSERT_TRUE(q.allow_author("s" + std::to_string(i), 60, T0 + i));
  EXPECT_TRUE(q.allow_author("s0", 60, T0 + 2001)) << "the oldest sender was forgotten";
  EXPECT_FALSE(q.allow_author("s2", 60, T0 + 2002)) << "a younger sender still cools down";
}

TEST(ChatTtsQueue, NextHandsOutInOrderOneAtATimeWithPacing) {
  ChatTtsQueue q;
  EXPECT_EQ(q.next(T0, 0), ChatTtsNext(ChatTtsIdle{}));
  for (const char* id : {"a", "b", "c"}) ASSERT_EQ(q.push(item(id, id), id, 9, 0, T0), ChatTtsPush::Queued);

  const ChatTtsHandOut a = take(q, T0, 10);
  EXPECT_EQ(a.id, "a");
  EXPECT_EQ(a.number, 1u);
  EXPECT_EQ(q.next(T0, 10), ChatTtsNext(ChatTtsIdle{})) << "one item at a time";
  EXPECT_TRUE(q.resolve(a.number, std::nullopt, true, T0, 0).spoken);

  EXPECT_EQ(q.next(T0 + 4'000, 10), ChatTtsNext(ChatTtsWait{6'000}));
  const ChatTtsHandOut b = take(q, T0 + 10'000, 10);
  EXPECT_EQ(b.id, "b");
  // A gap longer than the cooldown paces the next item.
  EXPECT_TRUE(q.resolve(b.number, std::string("m-b"), true, T0 + 10'000, 15'000).spoken);
  EXPECT_EQ(q.next(T0 + 20'000, 10), ChatTtsNext(ChatTtsWait{5'000}));
  EXPECT_EQ(take(q, T0 + 25'000, 10).id, "c");
}

TEST(ChatTtsQueue, ResolveCountsOnlyAllowedUnstoppedItems) {
  ChatTtsQueue q;
  ASSERT_EQ(q.push(item("a"), "a", 9, 0, T0), ChatTtsPush::Queued);
  const ChatTtsHandOut a = take(q, T0);
  EXPECT_EQ(q.resolve(a.number, std::string("m"), false, T0, 0), ChatTtsResolved{});
  EXPECT_EQ(q.resolve(a.number, std::string("m"), true, T0, 0), ChatTtsResolved{}) << "already ended";
  EXPECT_TRUE(q.recent_audio().empty());
  EXPECT_EQ(q.resolve(999, std::nullopt, true, T0, 0), ChatTtsResolved{}) << "unknown number";
}

TEST(ChatTtsQueue, The25thAudioPushesOutTheFirst) {
  ChatTtsQueue q;
  for (int i = 0; i < 25; ++i) {
    const std::uint64_t n = q.hold(item("h" + std::to_string(i)));
    const ChatTtsResolved r = q.resolve(n, "m" + std::to_string(i), true, T0 + i, 0);
    ASSERT_TRUE(r.spoken);
    EXPECT_EQ(r.expired_audio, i == 24 ? std::optional<std::string>("m0") : std::nullopt) << i;
  }
  EXPECT_EQ(q.recent_audio().size(), 24u);
  EXPECT_EQ(q.recent_audio().front(), "m1");
}

TEST(ChatTtsQueue, StopAllDropsWaitingAndStopsWhatIsOut) {
  ChatTtsQueue q;
  ASSERT_EQ(q.push(item("a"), "a", 9, 0, T0), ChatTtsPush::Queued);
  ASSERT_EQ(q.push(item("b"), "b", 9, 0, T0), ChatTtsPush::Queued);
  const ChatTtsHandOut a = take(q, T0);
  const std::uint64_t held = q.hold(item("h"));
  q.stop_all();
  EXPECT_EQ(q.waiting(), 0u);
  EXPECT_FALSE(q.resolve(a.number, std::string("m"), true, T0 + 5, 0).spoken);
  EXPECT_FALSE(q.resolve(held, std::string("m"), true, T0 + 5, 0).spoken);
  // The stopped item set no pacing: a new one goes at once.
  ASSERT_EQ(q.push(item("c"), "c", 9, 0, T0), ChatTtsPush::Queued);
  EXPECT_EQ(take(q, T0 + 6, 60).id, "c");
}

TEST(ChatTtsQueue, StopUserTakesOnlyThatViewersSpeech) {
  ChatTtsQueue q;
  // u1 spoke "old" long ago and "recent" lately; "out" is being spoken; "w1" waits.
  const std::uint64_t old_n = q.hold(item("old", "u1"));
  ASSERT_TRUE(q.resolve(old_n, std::nullopt, true, T0, 0).spoken);
  const std::uint64_t recent_n = q.hold(item("recent", "u1"));
  ASSERT_TRUE(q.resolve(recent_n, std::nullopt, true, T0 + 100'000, 0).spoken);
  ASSERT_EQ(q.push(item("out", "u1"), "k1", 9, 0, T0), ChatTtsPush::Queued);
  ASSERT_EQ(q.push(item("w1", "u1"), "k1b", 9, 0, T0), ChatTtsPush::Queued);
  ASSERT_EQ(q.push(item("w2", "u2"), "k2", 9, 0, T0), ChatTtsPush::Queued);
  ASSERT_EQ(q.push(item("w3", "u1", Platform::Kick), "k3", 9, 0, T0), ChatTtsPush::Queued);
  const ChatTtsHandOut out = take(q, T0 + 120'001);

  EXPECT_TRUE(q.stop_user(Platform::Twitch, "", T0 + 120'001).empty());
  // "old" is 120,001 ms old and already forgotten.
  EXPECT_EQ(q.stop_user(Platform::Twitch, "u1", T0 + 120'001), (std::vector<std::string>{"out", "recent"}));
  EXPECT_FALSE(q.resolve(out.number, std::nullopt, true, T0 + 120'002, 0).spoken);
  EXPECT_EQ(take(q, T0 + 120'003).id, "w2");
  EXPECT_EQ(q.waiting(), 1u) << "the other platform's item stays";
}

TEST(ChatTtsQueue, RecentItemsLastExactly120Seconds) {
  ChatTtsQueue q;
  const std::uint64_t n = q.hold(item("a", "u1"));
  ASSERT_TRUE(q.resolve(n, std::nullopt, true, T0, 0).spoken);
  EXPECT_EQ(q.stop_user(Platform::Twitch, "u1", T0 + 120'000), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace qv::engine
