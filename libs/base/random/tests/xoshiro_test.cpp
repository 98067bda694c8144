#include <gtest/gtest.h>
#include <qv/xoshiro.hpp>

#include <array>
#include <thread>

namespace {

// The reference generator's output for the state {1, 2, 3, 4}.
TEST(Xoshiro256StarStar, ReferenceSequence) {
  qv::Xoshiro256StarStar generator({1, 2, 3, 4});
  const std::uint64_t expected[] = {11520u,
                                    0u,
                                    1509978240u,
                                    1215971899390074240u,
                                    1216172134540287360u,
                                    607988272756665600u,
                                    16172922978634559625u,
                                    8476171486693032832u,
                                    10595114339597558777u,
                                    2904607092377533576u};
  for (std::uint64_t want : expected) EXPECT_EQ(generator.next_u64(), want);
}

TEST(Xoshiro256StarStar, UnitDrawsStayInTheHalfOpenRange) {
  auto generator = qv::Xoshiro256StarStar::from_seed(7);
  double low = 1, high = 0;
  for (int i = 0; i < 10'000; ++i) {
    const double u = generator.next_unit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    low = std::min(low, u);
    high = std::max(high, u);
  }
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
}

TEST(FastRandom, ThreadsGetTheirOwnSeeds) {
  std::array<std::uint64_t, 2> firsts{};
  std::thread a([&] { firsts[0] = qv::fast_random_u64(); });
  std::thread b([&] { firsts[1] = qv::fast_random_u64(); });
  a.join();
  b.join();
  EXPECT_NE(firsts[0], firsts[1]);
  const double u = qv::fast_random_unit();
  EXPECT_GE(u, 0.0);
  EXPECT_LT(u, 1.0);
}

}  // namespace
