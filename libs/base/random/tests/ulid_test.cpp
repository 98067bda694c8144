#include <gtest/gtest.h>
#include <qv/ulid.hpp>

#include <chrono>
#include <string>

namespace {

constexpr std::array<std::uint8_t, 10> kZeros{};
constexpr std::array<std::uint8_t, 10> kOnes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr std::int64_t kMaxMs = (std::int64_t{1} << 48) - 1;

TEST(Ulid, TextFromItsParts) {
  struct Case {
    std::int64_t ms;
    std::array<std::uint8_t, 10> random;
    qv::LetterCase letters;
    std::string_view text;
  };
  const Case cases[] = {
      // The published example time.
      {1469918176385, kZeros, qv::LetterCase::Upper, "01ARYZ6S410000000000000000"},
      {1469918176385, kZeros, qv::LetterCase::Lower, "01aryz6s410000000000000000"},
      {0, kOnes, qv::LetterCase::Upper, "0000000000ZZZZZZZZZZZZZZZZ"},
      {kMaxMs, kOnes, qv::LetterCase::Upper, "7ZZZZZZZZZZZZZZZZZZZZZZZZZ"},
      // Out-of-range times are clamped, never wrapped.
      {kMaxMs + 1, kZeros, qv::LetterCase::Upper, "7ZZZZZZZZZ0000000000000000"},
      {-5, kOnes, qv::LetterCase::Lower, "0000000000zzzzzzzzzzzzzzzz"},
      // Each random byte lands in its own place, high bits first.
      {1, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x20}, qv::LetterCase::Upper, "00000000010400000000000010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qv::ulid_text(c.ms, c.random, c.letters), c.text);
  }
}

TEST(Ulid, NewUlidsUseTheCrockfordAlphabetAndSortByTime) {
  constexpr std::string_view kUpper = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  constexpr std::string_view kLower = "0123456789abcdefghjkmnpqrstvwxyz";
  std::string previous;
  for (std::int64_t ms = 1'700'000'000'000; ms < 1'700'000'000'000 + 200; ++ms) {
    const std::string id = qv::new_ulid_at(ms);
    ASSERT_EQ(id.size(), 26u);
    EXPECT_EQ(id.find_first_not_of(kUpper), std::string::npos) << id;
    EXPECT_LT(previous, id);
    previous = id;
  }
  const std::string lower = qv::new_ulid_at(1'700'000'000'000, qv::LetterCase::Lower);
  EXPECT_EQ(lower.find_first_not_of(kLower), std::string::npos) << lower;
  EXPECT_NE(qv::new_ulid_at(5), qv::new_ulid_at(5));
}

TEST(Ulid, NewUlidCarriesTheCurrentTime) {
  using namespace std::chrono;
  const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::string id = qv::new_ulid(qv::LetterCase::Lower);
  const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  ASSERT_EQ(id.size(), 26u);
  const std::string_view time_part = std::string_view(id).substr(0, 10);
  EXPECT_LE(qv::ulid_text(before, kZeros, qv::LetterCase::Lower).substr(0, 10), time_part);
  EXPECT_GE(qv::ulid_text(after, kZeros, qv::LetterCase::Lower).substr(0, 10), time_part);
}

}  // namespace
