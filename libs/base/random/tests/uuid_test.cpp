#include <gtest/gtest.h>
#include <qv/uuid.hpp>

#include <string>

namespace {

TEST(ObswsUuidForName, DerivedFromTheNameDigest) {
  struct Case {
    std::string_view name;
    std::string_view uuid;
  };
  const Case cases[] = {
      {"Scene", "477e5af2-fd7e-4472-aad3-064654e4aa8b"},
      // Digits 12 and 16 of the digest (1 and 9 here) are replaced by 4 and a.
      {"", "e3b0c442-98fc-4c14-aafb-f4c8996fb924"},
      {"Camera", "03494b0d-1f80-4522-a349-7d751eaaf6f9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qv::obsws_uuid_for_name(c.name), c.uuid);
  }
  // Names are bytes: case and trailing space make other identifiers.
  EXPECT_NE(qv::obsws_uuid_for_name("scene"), qv::obsws_uuid_for_name("Scene"));
  EXPECT_NE(qv::obsws_uuid_for_name("Scene "), qv::obsws_uuid_for_name("Scene"));
}

TEST(NewUuid, CounterXorsTheHighHalfOfTheNanoseconds) {
  const unsigned __int128 kTwoTo64 = static_cast<unsigned __int128>(1) << 64;
  struct Case {
    const char* name;
    unsigned __int128 ns;
    std::uint64_t counter;
    std::string_view text;
  };
  const Case cases[] = {
      {"zero", 0, 0, "00000000000000000000000000000000"},
      {"today", 1'700'000'000'123'456'789u, 5, "000000000000000517979cfe3d85cd15"},
      {"after 2554", kTwoTo64 * 3 + 10, 1, "0000000000000002000000000000000a"},
      {"counter cancels the high half", kTwoTo64 + 1, 1, "00000000000000000000000000000001"},
      {"largest", ~static_cast<unsigned __int128>(0), 0, "ffffffffffffffffffffffffffffffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qv::uuid_from_time(c.ns, c.counter), c.text);
  }
}

TEST(NewUuid, EachCallTakesTheNextCounterValue) {
  const std::string a = qv::new_uuid();
  const std::string b = qv::new_uuid();
  ASSERT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
  EXPECT_NE(a, b);
  // Until 2554 the first 16 digits are the counter alone.
  EXPECT_EQ(std::stoull(b.substr(0, 16), nullptr, 16), std::stoull(a.substr(0, 16), nullptr, 16) + 1);
}

}  // namespace
