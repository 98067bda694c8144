#include <gtest/gtest.h>
#include <qv/base64.hpp>

#include <string>

namespace {

using namespace std::literals;

qv::Bytes bytes(std::string_view s) { return qv::Bytes(s.begin(), s.end()); }

// RFC 4648 section 10.
TEST(Base64, Rfc4648Vectors) {
  struct Case {
    std::string_view data;
    std::string_view standard;
    std::string_view url;
  };
  const Case cases[] = {
      {"", "", ""},
      {"f", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg"},
      {"fooba", "Zm9vYmE=", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
      // The two alphabets differ only in the last two characters.
      {"\xfb\xff\xbf", "+/+/", "-_-_"},
      {"\x00\x10\x83"sv, "ABCD", "ABCD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    EXPECT_EQ(qv::base64_encode(c.data), c.standard);
    EXPECT_EQ(qv::base64url_encode(c.data), c.url);
    EXPECT_EQ(qv::base64_decode(c.standard), bytes(c.data));
    EXPECT_EQ(qv::base64url_decode(c.url), bytes(c.data));
  }
}

TEST(Base64, LengthsOfRandomSizedTokens) {
  // 32 bytes make a 44-character padded challenge and a 43-character PKCE form.
  const std::string b32(32, '\x5a');
  EXPECT_EQ(qv::base64_encode(b32).size(), 44u);
  EXPECT_EQ(qv::base64url_encode(b32).size(), 43u);
  EXPECT_EQ(qv::base64url_encode(std::string(48, '\x01')).size(), 64u);
}

TEST(Base64, StandardDecodingIsStrict) {
  struct Case {
    std::string_view text;
    qv::DecodeError error;
  };
  const Case cases[] = {
      {"Zg", qv::DecodeError::Padding},          // padding left out
      {"Zg=", qv::DecodeError::Padding},         // padding cut short
      {"Zg===", qv::DecodeError::Padding},       // a padding character too many
      {"Z===", qv::DecodeError::Padding},
      {"====", qv::DecodeError::Padding},
      {"Zg==Zg==", qv::DecodeError::Padding},    // padding inside
      {"Z=g=", qv::DecodeError::Padding},
      {"Zm9v Yg==", qv::DecodeError::Padding},   // length is checked first
      {"Zm 9", qv::DecodeError::Character},      // white space
      {"Zm9v\nYm=", qv::DecodeError::Character},
      {"Zm9\n", qv::DecodeError::Character},
      {"Zm9-", qv::DecodeError::Character},      // URL-safe character
      {"Zm9_", qv::DecodeError::Character},
      {"Zm9\x80", qv::DecodeError::Character},
      {"Zh==", qv::DecodeError::TrailingBits},   // unused bits set
      {"Zm9=", qv::DecodeError::TrailingBits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qv::base64_decode(c.text), qv::fail(c.error));
  }
}

TEST(Base64, UrlDecodingIsStrict) {
  struct Case {
    std::string_view text;
    qv::DecodeError error;
  };
  const Case cases[] = {
      {"Zg==", qv::DecodeError::Padding},
      {"Zm8=", qv::DecodeError::Padding},
      {"Z", qv::DecodeError::Length},
      {"Zm9vY", qv::DecodeError::Length},
      {"Zm+v", qv::DecodeError::Character},
      {"Zm/v", qv::DecodeError::Character},
      {"Zm 9", qv::DecodeError::Character},
      {"Zh", qv::DecodeError::TrailingBits},
      {"Zm9", qv::DecodeError::TrailingBits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qv::base64url_decode(c.text), qv::fail(c.error));
  }
}

TEST(Base64, EveryByteValueRoundTripsAtEveryTailLength) {
  qv::Bytes all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  for (std::size_t n : {255u, 256u, 257u}) {
    qv::Bytes data(n);
    for (std::size_t i = 0; i < n; ++i) data[i] = all[(i * 7) % 256];
    EXPECT_EQ(qv::base64_decode(qv::base64_encode(data)), data);
    EXPECT_EQ(qv::base64url_decode(qv::base64url_encode(data)), data);
  }
}

}  // namespace
