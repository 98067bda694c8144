#include <gtest/gtest.h>
#include <qv/os_random.hpp>
#include <qv/xoshiro.hpp>

#include "os_random_detail.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(OsRandom, FillsEveryByteOfLargeAndEmptyBuffers) {
  // getrandom hands out at most 32 MiB per call; a larger buffer needs the short-read loop.
  std::vector<std::uint8_t> big(33u << 20, 0);
  qv::fill_os_random(big);
  std::array<std::size_t, 256> seen{};
  for (std::uint8_t b : big) ++seen[b];
  for (std::size_t count : seen) EXPECT_GT(count, 0u);
  // The tail past 32 MiB is filled too.
  std::size_t tail_zeros = 0;
  for (std::size_t i = 32u << 20; i < big.size(); ++i) tail_zeros += big[i] == 0;
  EXPECT_LT(tail_zeros, 8192u);

  std::vector<std::uint8_t> none;
  EXPECT_TRUE(qv::try_fill_os_random(none));
}

TEST(OsRandom, UnavailableSourceStopsWithTheFixedMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(qv::detail::os_random_unavailable(std::make_error_code(std::errc::io_error)),
               "^the OS random number generator is unavailable: Input/output error\n");
}

TEST(OsRandomBelow, RedrawsAtOrAboveTheLastWholeMultiple) {
  struct Case {
    const char* name;
    std::uint64_t bound;
    std::vector<std::uint64_t> source;
    std::uint64_t expected;
  };
  const Case cases[] = {
      // 2^64 - 1 leaves 5 over a multiple of 10, so the top six values are redrawn.
      {"top values redrawn", 10, {kMax, kMax - 5, kMax - 6}, 9},
      {"below the limit taken", 10, {12345}, 5},
      // 2^64 - 1 is a multiple of 3: only the maximum itself is redrawn.
      {"multiple of the bound", 3, {kMax, kMax - 1}, (kMax - 1) % 3},
      {"bound of one", 1, {kMax, 7}, 0},
      {"power of two", 8, {kMax, kMax - 7, kMax - 8}, (kMax - 8) % 8},
      {"largest bound", kMax, {kMax, kMax - 1}, kMax - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t next = 0;
    auto source = [&]() -> qv::Result<std::uint64_t, std::error_code> {
      if (next == c.source.size()) return qv::fail(std::make_error_code(std::errc::io_error));
      return c.source[next++];
    };
    EXPECT_EQ(qv::detail::draw_below(c.bound, source), c.expected);
    EXPECT_EQ(next, c.source.size());
  }
}

TEST(OsRandomBelow, SourceFailureIsHandedBack) {
  auto broken = []() -> qv::Result<std::uint64_t, std::error_code> {
    return qv::fail(std::make_error_code(std::errc::io_error));
  };
  const auto drawn = qv::detail::draw_below(6, broken);
  ASSERT_FALSE(drawn);
  EXPECT_EQ(drawn.error(), std::errc::io_error);
}

// A fixed-seed source keeps this chi-square check deterministic.
TEST(OsRandomBelow, DrawsAreUniformOverASmallRange) {
  constexpr std::uint64_t kBound = 6;
  constexpr int kDraws = 60'000;
  auto generator = qv::Xoshiro256StarStar::from_seed(20240601);
  auto source = [&]() -> qv::Result<std::uint64_t, std::error_code> { return generator.next_u64(); };
  std::array<int, kBound> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[*qv::detail::draw_below(kBound, source)];
  const double expected = double(kDraws) / kBound;
  double chi2 = 0;
  for (int n : counts) chi2 += (n - expected) * (n - expected) / expected;
  // 5 degrees of freedom: 20.5 is the 0.1% point.
  EXPECT_LT(chi2, 20.5);

  // The OS path reaches every value and nothing beyond.
  std::array<int, kBound> os_counts{};
  for (int i = 0; i < 600; ++i) {
    const auto v = qv::os_random_below(kBound);
    ASSERT_TRUE(v);
    ASSERT_LT(*v, kBound);
    ++os_counts[*v];
  }
  for (int n : os_counts) EXPECT_GT(n, 0);
}

TEST(OsRandomBelow, ZeroBoundIsAProgrammingError) { EXPECT_THROW((void)qv::os_random_below(0), std::invalid_argument); }

}  // namespace
