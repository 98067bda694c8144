// The frame hub: sequence numbers, both channels and the replay ring that reconnecting
// live clients read with frames_since.
#include "qv/engine/frames/frame_hub.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "qv/engine/frames/frame_builders.hpp"

namespace qv::engine {
namespace {

using rt::BroadcastRecvError;

// A text that names its number, so a replay can be read back as numbers.
FrameText numbered(std::uint64_t seq) { return make_frame_text("f" + std::to_string(seq)); }

std::vector<std::string> texts_of(const FramesSince& got) {
  std::vector<std::string> out;
  for (const FrameText& t : got.texts) out.push_back(*t);
  return out;
}

std::vector<std::string> range(std::uint64_t first, std::uint64_t last) {
  std::vector<std::string> out;
  for (std::uint64_t s = first; s <= last; ++s) out.push_back(*numbered(s));
  return out;
}

TEST(FrameHubSeq, StartsFromTheClockTimesAThousandSaturating) {
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::int64_t now_ms;
    std::uint64_t start;
  };
  const Case cases[] = {
      {1'700'000'000'000, 1'700'000'000'000'000},
      {0, 0},
      {-5, 0},
      {static_cast<std::int64_t>(max / 1000), max / 1000 * 1000},
      {static_cast<std::int64_t>(max / 1000) + 1, max},
      {std::numeric_limits<std::int64_t>::max(), max},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameHub::seq_start_at(c.now_ms), c.start) << c.now_ms;
}

TEST(FrameHubSeq, NumbersFollowTheStartAndAdvanceWithoutSubscribers) {
  FrameHub hub(41);
  EXPECT_EQ(hub.current_seq(), 41U);
  const std::uint64_t seq = hub.next_frame_seq();
  EXPECT_EQ(seq, 42U);
  // Nobody listens: the frames go nowhere, the counter still moved.
  hub.publish(frame_state(target::All{}, seq, json::Value(json::Object{})));
  hub.publish_text(frame_resync(0));
  EXPECT_EQ(hub.next_frame_seq(), 43U);
  EXPECT_EQ(hub.current_seq(), 43U);
}

TEST(FrameHubReplay, SinceReturnsExactlyTheKeptFramesAfterIt) {
  FrameHub hub(0);
  for (std::uint64_t s = 1; s <= 600; ++s) hub.publish_buffered(s, numbered(s));

  struct Case {
    const char* what;
    std::uint64_t since;
    std::vector<std::string> texts;
    bool gap;
  };
  const Case cases[] = {
      {"older than the ring", 0, range(101, 600), true},
      {"100 already left", 99, range(101, 600), true},
      {"the last number that left", 100, range(101, 600), false},
      {"the oldest kept", 101, range(102, 600), false},
      {"inside the ring", 550, range(551, 600), false},
      {"up to date", 600, {}, false},
      {"a number never handed out", 1'000'000, {}, false},
  };
  for (const Case& c : cases) {
    const FramesSince got = hub.frames_since(c.since);
    EXPECT_EQ(texts_of(got), c.texts) << c.what;
    EXPECT_EQ(got.gap, c.gap) << c.what;
  }
}

TEST(FrameHubReplay, NumbersFromBeforeThisRunAlwaysReportTheGap) {
  // The run started at 5000: frames up to 5000 belonged to an earlier run (or never
  // existed), so a client holding one of those numbers missed something it can't replay.
  FrameHub hub(5000);
  EXPECT_TRUE(hub.frames_since(0).gap);
  EXPECT_TRUE(hub.frames_since(4999).gap);
  EXPECT_FALSE(hub.frames_since(5000).gap);
  hub.publish_buffered(5001, numbered(5001));
  const FramesSince got = hub.frames_since(10);
  EXPECT_EQ(texts_of(got), (std::vector<std::string>{"f5001"}));
  EXPECT_TRUE(got.gap);
}

TEST(FrameHubReplay, OutOfOrderEntriesAreAllTestedAndKeepRingOrder) {
  FrameHub hub(0);
  hub.publish_buffered(11, numbered(11));
  hub.publish_buffered(10, numbered(10));
  EXPECT_EQ(texts_of(hub.frames_since(9)), (std::vector<std::string>{"f11", "f10"}));
  EXPECT_EQ(texts_of(hub.frames_since(10)), (std::vector<std::string>{"f11"}));

  // A high number that entered first leaves first: the gap tracks the highest one that
  // ever left, even above every number still kept.
  FrameHub late(0);
  late.publish_buffered(1000, numbered(1000));
  for (std::uint64_t s = 1; s <= 500; ++s) late.publish_buffered(s, numbered(s));
  const FramesSince got = late.frames_since(700);
  EXPECT_TRUE(got.texts.empty());
  EXPECT_TRUE(got.gap);
  EXPECT_EQ(late.frames_since(0).texts.size(), FrameHub::replay_capacity);
}

TEST(FrameHubChannels, SubscribersSeeOnlyLaterFramesAndShareTheOneText) {
  FrameHub hub(0);
  const FrameText before = numbered(1);
  hub.publish_buffered(1, before);

  auto rx = hub.subscribe_text();
  auto overlay = hub.subscribe();
  EXPECT_EQ(rx.try_recv().error(), BroadcastRecvError::empty());
  // Only the ring still has the earlier frame.
  EXPECT_EQ(hub.frames_since(0).texts.front().get(), before.get());

  const FrameText after = numbered(2);
  hub.publish_buffered(2, after);
  // Subscribing first and replaying second can give a frame twice; it is the same text.
  auto got = rx.try_recv();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->get(), after.get());
  EXPECT_EQ(hub.frames_since(1).texts.front().get(), after.get());

  const LiveFrame sent = frame_state(target::Widget{widget_kind::poll}, 3, json::Value(true));
  hub.publish(sent);
  auto live = overlay.try_recv();
  ASSERT_TRUE(live);
  EXPECT_EQ((*live)->seq, 3U);
  EXPECT_EQ((*live)->target, FrameTarget(target::Widget{6}));
  EXPECT_EQ((*live)->text.get(), sent.text.get());
  // Overlay frames are never replayed.
  EXPECT_EQ(hub.frames_since(2).texts.size(), 0U);
}

TEST(FrameHubChannels, ALaggingReceiverLearnsHowManyItMissedAndGoesOn) {
  FrameHub hub(0);
  auto rx = hub.subscribe_text();
  constexpr std::uint64_t missed = 5;
  for (std::uint64_t s = 1; s <= FrameHub::channel_capacity + missed; ++s) hub.publish_text(numbered(s));

  auto first = rx.try_recv();
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error(), BroadcastRecvError::lagged(missed));
  EXPECT_EQ(*frame_resync(first.error().missed), R"({"data":{"missed":5},"type":"resync","v":1})");
  // Then the oldest frame still held, and every later one in order.
  for (std::uint64_t s = missed + 1; s <= FrameHub::channel_capacity + missed; ++s) {
    auto got = rx.try_recv();
    ASSERT_TRUE(got) << s;
    ASSERT_EQ(**got, *numbered(s));
  }
  EXPECT_EQ(rx.try_recv().error(), BroadcastRecvError::empty());
}

TEST(FrameHubConcurrency, PublishersGetUniqueNumbersAndEachOnesOrderHolds) {
  constexpr int publishers = 8;
  constexpr int per_publisher = 60;  // 480: fits both the ring and the channel
  FrameHub hub(1000);
  auto rx = hub.subscribe_text();

  std::vector<std::thread> threads;
  for (int p = 0; p < publishers; ++p) {
    threads.emplace_back([&hub, p] {
      for (int i = 0; i < per_publisher; ++i) {
        const std::uint64_t seq = hub.next_frame_seq();
        hub.publish_buffered(seq, make_frame_text(std::to_string(p) + ":" + std::to_string(seq)));
      }
    });
  }
  // A reconnecting client reads the ring while the publishers run; what it sees only grows.
  std::atomic<bool> done{false};
  std::thread reader([&hub, &done] {
    std::size_t seen = 0;
    while (!done.load()) {
      const FramesSince got = hub.frames_since(1000);
      EXPECT_GE(got.texts.size(), seen);
      EXPECT_FALSE(got.gap);
      seen = got.texts.size();
    }
  });
  for (std::thread& t : threads) t.join();
  done = true;
  reader.join();
  EXPECT_EQ(hub.current_seq(), 1000U + publishers * per_publisher);

  // Per publisher, numbers rise in channel order and in ring order; overall none repeats.
  auto check = [](const std::vector<std::string>& texts) {
    std::map<std::string, std::uint64_t> last;
    std::vector<std::uint64_t> all;
    for (const std::string& t : texts) {
      const auto colon = t.find(':');
      const std::uint64_t seq = std::stoull(t.substr(colon + 1));
      auto& prev = last[t.substr(0, colon)];
      EXPECT_GT(seq, prev) << t;
      prev = seq;
      all.push_back(seq);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(publishers * per_publisher));
    EXPECT_EQ(all.front(), 1001U);
    EXPECT_EQ(all.back(), 1000U + publishers * per_publisher);
  };

  std::vector<std::string> received;
  while (auto got = rx.try_recv()) received.push_back(**got);
  check(received);

  const FramesSince replay = hub.frames_since(1000);
  EXPECT_FALSE(replay.gap);
  check(texts_of(replay));
}

}  // namespace
}  // namespace qv::engine
