#include "qv/log/rotating_log_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.hpp"

namespace {

using qv::log::RotatingLogFile;

struct Paths {
  TempDir dir;
  std::filesystem::path log = dir.path() / "quorvel.log";
  std::filesystem::path rotated = dir.path() / "quorvel.1.log";
};

TEST(RotatingLogFile, RotatesOnlyBeforeARecordThatWouldPassTheLimit) {
  struct Case {
    const char* name;
    std::string existing;
    std::string record;
    std::string log_after;
    std::string rotated_after;  // "-" when there is none
  };
  const Case cases[] = {
      {"fits exactly", "12345", "67890", "1234567890", "-"},
      {"one byte over", "12345", "678901", "678901", "12345"},
      {"bigger than the limit into an empty file", "", "0123456789ABCDEF", "0123456789ABCDEF", "-"},
      {"bigger than the limit after data", "ab", "0123456789ABCDEF", "0123456789ABCDEF", "ab"},
  };
  for (const auto& c : cases) {
    Paths p;
    if (!c.existing.empty()) write_file(p.log, c.existing);
    auto file = RotatingLogFile::open(p.log, p.rotated, 10);
    ASSERT_TRUE(file.has_value()) << c.name;
    EXPECT_EQ(file->size(), c.existing.size()) << c.name;
    ASSERT_TRUE(file->write_all(c.record).has_value()) << c.name;
    EXPECT_EQ(read_file(p.log), c.log_after) << c.name;
    EXPECT_EQ(std::filesystem::exists(p.rotated) ? read_file(p.rotated) : "-", c.rotated_after) << c.name;
    EXPECT_EQ(file->size(), c.log_after.size()) << c.name;
  }
}

TEST(RotatingLogFile, EachRotationReplacesTheOlderFile) {
  Paths p;
  auto file = RotatingLogFile::open(p.log, p.rotated, 8);
  ASSERT_TRUE(file.has_value());
  for (const char* record : {"aaaa\n", "bbbb\n", "cccc\n", "dd\n"}) ASSERT_TRUE(file->write_all(record).has_value());
  EXPECT_EQ(read_file(p.rotated), "bbbb\n");
  EXPECT_EQ(read_file(p.log), "cccc\ndd\n");
}

TEST(RotatingLogFile, AFailedReopenLosesThatRecordAndTheNextOneTriesAgain) {
  Paths p;
  auto file = RotatingLogFile::open(p.log, p.rotated, 8);
  ASSERT_TRUE(file.has_value());
  ASSERT_TRUE(file->write_all("aaaaaa\n").has_value());
  // Block both the move aside and the reopen: a folder where the log was, and a
  // non-empty folder where the old log would go.
  std::filesystem::remove(p.log);
  std::filesystem::create_directory(p.log);
  std::filesystem::create_directories(p.rotated / "keep");
  EXPECT_FALSE(file->write_all("bbbbbb\n").has_value());
  EXPECT_FALSE(file->write_all("cccccc\n").has_value());
  std::filesystem::remove(p.log);
  ASSERT_TRUE(file->write_all("dddddd\n").has_value());
  EXPECT_EQ(read_file(p.log), "dddddd\n");
  EXPECT_EQ(file->size(), 7u);
}

TEST(RotatingLogFile, StartRotationAtTheRealLimit) {
  struct Case {
    std::uint64_t size;
    bool rotated;
  };
  const Case cases[] = {{5'242'879, false}, {5'242'880, true}, {5'242'881, true}};
  for (const auto& c : cases) {
    Paths p;
    write_file(p.rotated, "older");
    write_file(p.log, std::string(c.size, 'x'));
    qv::log::rotate_at_start(p.log, p.rotated);
    EXPECT_EQ(std::filesystem::exists(p.log), !c.rotated) << c.size;
    EXPECT_EQ(std::filesystem::file_size(p.rotated), c.rotated ? c.size : 5u) << c.size;
  }
  Paths none;
  qv::log::rotate_at_start(none.log, none.rotated);  // a missing log is fine
  EXPECT_FALSE(std::filesystem::exists(none.rotated));
}

}  // namespace
