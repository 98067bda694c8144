// The duplicate-event window: platform ids, content-hashed events, expiry that a
// duplicate does not extend, and the capacity bound.
#include "qv/core/events/recent_events.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/event_dedupe_key.hpp"

namespace qv {
namespace {

Event with_id(std::string id, Platform p = Platform::Twitch) {
  Event e;
  e.platform = p;
  e.source_id = std::move(id);
  e.kind = kinds::Unknown{"x"};
  return e;
}

Event without_id(std::string text, std::int64_t occurred_at) {
  Event e;
  kinds::ChatMessage m;
  m.content.text = std::move(text);
  e.kind = std::move(m);
  e.occurred_at = occurred_at;
  return e;
}

struct Step {
  Event event;
  std::int64_t now;
  bool is_new;
};

struct Case {
  const char* name;
  std::int64_t window_ms;
  std::size_t capacity;
  std::vector<Step> steps;
};

TEST(RecentEvents, AnswersEachArrival) {
  const std::int64_t w = 60'000;
  const Case cases[] = {
      {"same id within, then after the window",
       w,
       16,
       {{with_id("a"), 0, true}, {with_id("a"), w, false}, {with_id("a"), w + 1, true}, {with_id("a"), w + 2, false}}},
      {"same id on another platform is another event",
       w,
       16,
       {{with_id("a", Platform::Twitch), 0, true}, {with_id("a", Platform::Kick), 1, true}}},
      {"a duplicate does not extend the first-seen time",
       w,
       16,
       {{with_id("a"), 0, true}, {with_id("a"), w * 9 / 10, false}, {with_id("a"), w * 11 / 10, true}}},
      {"hashed: equal content and second, 9 s apart",
       w,
       16,
       {{without_id("m", 5'000), 0, true}, {without_id("m", 5'999), 9'000, false}}},
      {"hashed: at most 10 s even with a longer window",
       w,
       16,
       {{without_id("m", 5'000), 0, true}, {without_id("m", 5'000), 11'000, true}}},
      {"hashed: a shorter window wins over 10 s",
       2'000,
       16,
       {{without_id("m", 5'000), 0, true}, {without_id("m", 5'000), 3'000, true}}},
      {"hashed: another second or another content is new",
       w,
       16,
       {{without_id("m", 5'000), 0, true}, {without_id("m", 6'000), 1, true}, {without_id("n", 5'000), 2, true}}},
      {"capacity 2: the third event pushes the first out",
       w,
       2,
       {{with_id("a"), 0, true},
        {with_id("b"), 1, true},
        {with_id("c"), 2, true},
        {with_id("a"), 3, true},
        {with_id("c"), 4, false}}},
      {"a stale queue pair does not drop the newer index entry",
       w,
       2,
       {{without_id("m", 5'000), 0, true},
        {without_id("m", 5'000), 11'000, true},
        {with_id("x"), 11'001, true},
        {without_id("m", 5'000), 12'000, false}}},
      {"far-apart times do not overflow",
       w,
       16,
       {{with_id("a"), INT64_MIN, true}, {with_id("a"), INT64_MAX, true}, {with_id("a"), INT64_MAX, false}}},
  };
  for (const Case& c : cases) {
    RecentEvents window(c.window_ms, c.capacity);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      EXPECT_EQ(window.check_and_record(s.event, s.now), s.is_new) << c.name << ", step " << i;
    }
  }
}

TEST(RecentEvents, StaysWithinCapacity) {
  RecentEvents window(1'000'000, 3);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(window.check_and_record(with_id(std::to_string(i)), i));
  EXPECT_EQ(window.size(), 3U);
}

TEST(EventDedupeKey, PrefersThePlatformId) {
  Event a = with_id("id-1");
  a.kind = kinds::Unknown{"one"};
  Event b = with_id("id-1");
  b.kind = kinds::Unknown{"two"};
  EXPECT_EQ(event_dedupe_key(a), event_dedupe_key(b));
  EXPECT_FALSE(event_dedupe_key(a).hashed);
}

}  // namespace
}  // namespace qv
