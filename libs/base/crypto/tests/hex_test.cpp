#include <gtest/gtest.h>
#include <qv/hex.hpp>

namespace {

TEST(Hex, EncodesLowerCaseWithLeadingZeros) {
  EXPECT_EQ(qv::hex_encode(qv::Bytes{0x00, 0xab, 0xff}), "00abff");
  EXPECT_EQ(qv::hex_encode(qv::Bytes{0x01, 0x10, 0x9f}), "01109f");
  EXPECT_EQ(qv::hex_encode(qv::Bytes{}), "");
  EXPECT_EQ(qv::hex_encode(std::string_view("\x7f\x80", 2)), "7f80");
}

TEST(Hex, DecodesEitherCaseAndRefusesTheRest) {
  struct Case {
    std::string_view text;
    qv::Result<qv::Bytes, qv::DecodeError> expected;
  };
  const Case cases[] = {
      {"", qv::Bytes{}},
      {"00abff", qv::Bytes{0x00, 0xab, 0xff}},
      {"00ABfF", qv::Bytes{0x00, 0xab, 0xff}},
      {"abc", qv::fail(qv::DecodeError::Length)},
      {"0g", qv::fail(qv::DecodeError::Character)},
      {"0 ", qv::fail(qv::DecodeError::Character)},
      {"+1", qv::fail(qv::DecodeError::Character)},
      {std::string_view("0\0", 2), qv::fail(qv::DecodeError::Character)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qv::hex_decode(c.text), c.expected);
  }
}

TEST(Hex, EveryByteRoundTrips) {
  qv::Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  const std::string text = qv::hex_encode(all);
  ASSERT_EQ(text.size(), 512u);
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(qv::hex_decode(text), all);
}

}  // namespace
