#include <gtest/gtest.h>
#include <qv/hex.hpp>
#include <qv/hmac_sha256.hpp>
#include <qv/sha256.hpp>

#include <string>

namespace {

const std::string kMillionA(1'000'000, 'a');

TEST(Sha256, NistVectors) {
  struct Case {
    std::string input;
    std::string_view digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {kMillionA, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.substr(0, 16));
    EXPECT_EQ(qv::hex_encode(qv::sha256(c.input)), c.digest);
  }
}

TEST(Sha256, PiecesGiveTheOneShotDigestAndFinishStartsAfresh) {
  qv::Sha256 hasher;
  // Uneven pieces cross the 64-byte block boundary at odd places.
  for (std::size_t at = 0, step = 1; at < kMillionA.size(); at += step, step = step * 3 % 1000 + 1) {
    hasher.update(std::string_view(kMillionA).substr(at, step));
  }
  EXPECT_EQ(hasher.finish(), qv::sha256(kMillionA));

  hasher.update("ab");
  hasher.update("c");
  EXPECT_EQ(qv::hex_encode(hasher.finish()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hasher.finish(), qv::sha256(""));

  qv::Sha256 moved = std::move(hasher);
  moved.update("abc");
  EXPECT_EQ(moved.finish(), qv::sha256("abc"));
}

TEST(HmacSha256, Rfc4231Vectors) {
  struct Case {
    const char* name;
    std::string key;
    std::string data;
    std::string_view mac;
  };
  std::string key25;
  for (char c = 1; c <= 25; ++c) key25.push_back(c);
  const Case cases[] = {
      {"1", std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"2", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"3", std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"4", key25, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {"6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"7", std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      {"empty key and message", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qv::hex_encode(qv::hmac_sha256(c.key, c.data)), c.mac);
  }
}

}  // namespace
