// API keys and their digests, text fingerprints, and the plain-file open against links,
// directories, pipes and missing files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "qv/engine/state/api_key.hpp"
#include "qv/engine/state/plain_file.hpp"
#include "qv/engine/state/text_fingerprint.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

TEST(ApiKey, FreshKeysAndDigests) {
  auto a = new_api_key();
  auto b = new_api_key();
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  EXPECT_NE(*a, *b);
  const std::regex shape("qv_key_[0-9a-f]{64}");
  for (const auto& key : {*a, *b}) {
    EXPECT_EQ(key.size(), 71u);
    EXPECT_TRUE(std::regex_match(key, shape)) << key;
  }
  EXPECT_EQ(hash_api_key("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_NE(hash_api_key(*a + " "), hash_api_key(*a));
  EXPECT_NE(hash_api_key("QV_KEY"), hash_api_key("qv_key"));
}

TEST(TextFingerprint, OnlyEndWhiteSpaceIsIgnored) {
  const std::string empty_digest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
  struct Case {
    std::string a;
    std::string b;
    bool same;
  } cases[] = {
      {"We stream on Fridays.", "  We stream on Fridays.\n", true},
      {"Hi", "\xe3\x80\x80Hi\xc2\xa0", true},  // ideographic and no-break spaces
      {"We stream on Fridays.", "We stream on  Fridays.", false},
      {"", " \t\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(about_fingerprint(c.a) == about_fingerprint(c.b), c.same) << c.b;
  EXPECT_EQ(about_fingerprint(""), empty_digest);
  EXPECT_EQ(about_fingerprint("abc"), hash_api_key("abc"));
}

class PlainFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-plain-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "clip.mp4") << "frames";
    std::ofstream(dir_ / "shared.mp4") << "frames";
    fs::create_hard_link(dir_ / "shared.mp4", dir_ / "other-name.mp4");
    fs::create_symlink(dir_ / "clip.mp4", dir_ / "link.mp4");
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PlainFileTest, OpensOnlyThePlainFileNamed) {
  struct Case {
    const char* name;
    std::string message;  // empty: opens
    bool refusal;
  } cases[] = {
      {"clip.mp4", "", false},
      {"link.mp4", "not a plain file", true},
      {"folder", "not a plain file", true},
      {"pipe", "not a plain file", true},
      {"shared.mp4", "not the file the name is", true},
      {"missing.mp4", std::error_code(ENOENT, std::generic_category()).message(), false},
  };
  for (const auto& c : cases) {
    auto r = open_plain_file((dir_ / c.name).string());
    if (c.message.empty()) {
      ASSERT_TRUE(r.has_value()) << c.name;
      char buf[16] = {};
      EXPECT_EQ(::read(r->fd(), buf, sizeof buf), 6) << c.name;
      EXPECT_EQ(std::string(buf, 6), "frames");
      continue;
    }
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().message, c.message) << c.name;
    const std::error_code code = c.refusal ? std::make_error_code(std::errc::invalid_argument)
                                           : std::make_error_code(std::errc::no_such_file_or_directory);
    EXPECT_EQ(r.error().code, code) << c.name;
  }
}

}  // namespace
}  // namespace qv::engine
