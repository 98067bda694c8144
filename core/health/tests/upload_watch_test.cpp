#include "qv/core/health/upload_watch.hpp"

#include <gtest/gtest.h>

namespace qv::health {
namespace {

UploadEntry entry(std::string name, std::uint64_t loss, std::uint64_t progress, bool live = true) {
  return UploadEntry{std::move(name), loss, progress, live};
}

TEST(UploadWatch, Struggling) {
  struct Case {
    const char* what;
    UploadSnapshot before;
    UploadSnapshot now;
    bool struggling;
  };
  const Case cases[] = {
      {"steady", {{entry("a", 1, 20000)}, 0, false}, {{entry("a", 1, 30000)}, 0, false}, false},
      {"the only destination went down", {{entry("a", 0, 5)}}, {{entry("a", 0, 5, false)}}, true},
      {"one of three lost", {{entry("a", 0, 10000), entry("b", 0, 10000), entry("c", 0, 10000)}},
       {{entry("a", 1, 20000), entry("b", 0, 20000), entry("c", 0, 20000)}}, false},
      {"two of three lost", {{entry("a", 0, 10000), entry("b", 0, 10000), entry("c", 0, 10000)}},
       {{entry("a", 1, 20000), entry("b", 1, 20000), entry("c", 0, 20000)}}, true},
      {"one of two bad", {{entry("a", 0, 10000), entry("b", 0, 10000)}},
       {{entry("a", 0, 9000), entry("b", 0, 20000)}}, false},
      {"young destination not judged", {{entry("a", 0, 4000)}}, {{entry("a", 5, 5000)}}, false},
      {"new or not-live destinations ignored", {{entry("a", 0, 10000, false)}},
       {{entry("a", 9, 0, false), entry("b", 9, 0, false)}}, false},
      {"lag rises without entries", {{}, 1, false}, {{}, 2, false}, true},
      {"strain turns on", {{}, 0, false}, {{}, 0, true}, true},
      {"strain stays on", {{}, 0, true}, {{}, 0, true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(upload_struggling(c.before, c.now), c.struggling) << c.what;
}

TEST(UploadWatch, NoteSettlesForTenSeconds) {
  const UploadSnapshot calm{{}, 0, false};
  const UploadSnapshot lag{{}, 1, false};
  const UploadSnapshot more{{}, 2, false};
  UploadWatch w;
  w.note(1000, calm);
  w.note(10'999, lag);
  EXPECT_EQ(w.last_struggle_at, kLongAgoMs);
  w.note(11'000, more);
  EXPECT_EQ(w.last_struggle_at, 11'000);
  EXPECT_EQ(w.quality, 100);
}

TEST(AutoQuality, StepsDownFastAndUpSlowly) {
  AutoQuality q;
  std::uint64_t lag = 0;
  auto struggle = [&] { return UploadSnapshot{{}, ++lag, false}; };
  auto calm = [&] { return UploadSnapshot{{}, lag, false}; };

  EXPECT_EQ(q.step(0, calm()), std::make_pair(false, std::uint8_t{100}));
  EXPECT_EQ(q.step(5'000, struggle()), std::make_pair(false, std::uint8_t{100}));  // settling
  EXPECT_EQ(q.last_struggle_at, kLongAgoMs);
  EXPECT_EQ(q.step(10'000, struggle()), std::make_pair(true, std::uint8_t{85}));
  EXPECT_EQ(q.step(13'000, struggle()), std::make_pair(false, std::uint8_t{85}));
  EXPECT_EQ(q.step(16'000, struggle()), std::make_pair(true, std::uint8_t{70}));
  EXPECT_EQ(q.step(22'000, struggle()), std::make_pair(true, std::uint8_t{55}));
  EXPECT_EQ(q.step(28'000, struggle()), std::make_pair(true, std::uint8_t{40}));
  EXPECT_EQ(q.step(34'000, struggle()), std::make_pair(false, std::uint8_t{40}));
  EXPECT_EQ(q.last_struggle_at, 34'000);
  EXPECT_EQ(q.step(63'999, calm()), std::make_pair(false, std::uint8_t{40}));
  EXPECT_EQ(q.step(64'000, calm()), std::make_pair(true, std::uint8_t{50}));
  EXPECT_EQ(q.step(90'000, calm()), std::make_pair(false, std::uint8_t{50}));
  EXPECT_EQ(q.step(94'000, calm()), std::make_pair(true, std::uint8_t{60}));

  AutoQuality high;
  high.first_seen_at = 0;
  high.quality = 95;
  EXPECT_EQ(high.step(40'000, calm()), std::make_pair(true, std::uint8_t{100}));
  EXPECT_EQ(high.step(80'000, calm()), std::make_pair(false, std::uint8_t{100}));
}

TEST(AutoQuality, NoRiseWhileNothingIsLive) {
  AutoQuality q;
  q.first_seen_at = 0;
  q.quality = 70;
  const UploadSnapshot down{{entry("a", 0, 0, false)}, 0, false};
  EXPECT_FALSE(q.step(40'000, down).first);
  EXPECT_FALSE(q.step(80'000, down).first);
  const UploadSnapshot up{{entry("a", 0, 0, true)}, 0, false};
  EXPECT_FALSE(q.step(120'000, up).first);  // the previous snapshot had nothing live
  EXPECT_TRUE(q.step(160'000, up).first);
}

}  // namespace
}  // namespace qv::health
