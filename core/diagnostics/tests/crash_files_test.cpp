// Crash files of the diagnostics bundle over real files, and the in-place redaction of
// memory dumps.
#include "qv/core/diagnostics/crash_files.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "qv/core/diagnostics/byte_redaction.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::diagnostics {
namespace {

namespace fs = std::filesystem;
const std::vector<std::string> kNone;

// Writes a file whose modification time is `age_s` seconds in the past.
void write_aged(const testkit::TempDir& dir, const std::string& name, std::string_view content, int age_s) {
  const auto path = dir.write(name, content);
  // One base for every file: writing a large file can take longer than the age steps.
  static const auto base = fs::file_time_type::clock::now();
  fs::last_write_time(path, base - std::chrono::seconds(age_s));
}

std::string utf16le(std::u16string_view s) {
  std::string out;
  for (const char16_t u : s) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

std::vector<std::string> names(const CrashFiles& files) {
  std::vector<std::string> out;
  for (const auto& r : files.records) out.push_back(r.filename);
  return out;
}

TEST(CrashFiles, MissingOrEmptyFolder) {
  const testkit::TempDir dir;
  for (const auto& path : {dir.path(), dir / "absent"}) {
    const auto files = collect_crash_files(path, true, kNone, kNone);
    EXPECT_TRUE(files.records.empty());
    EXPECT_TRUE(files.attachments.empty());
  }
}

TEST(CrashFiles, TheFiveNewestByTimeThenName) {
  const testkit::TempDir dir;
  write_aged(dir, "g.log", "g", 70);
  write_aged(dir, "f.log", "f", 60);
  write_aged(dir, "e.log", "e", 50);
  write_aged(dir, "d.log", "d", 40);
  write_aged(dir, "b.log", "b", 30);
  write_aged(dir, "a.log", "a", 30);
  write_aged(dir, "c.dmp", "c", 10);
  const auto files = collect_crash_files(dir.path(), false, kNone, kNone);
  EXPECT_EQ(names(files), (std::vector<std::string>{"c.dmp", "a.log", "b.log", "d.log", "e.log"}));
  EXPECT_TRUE(files.attachments.empty());
  for (const auto& r : files.records) {
    EXPECT_FALSE(r.included_in_zip);
    EXPECT_FALSE(r.summary);
    EXPECT_TRUE(r.modified_ms.has_value());
  }
  EXPECT_EQ(files.records[0].kind, "minidump");
  EXPECT_EQ(files.records[1].kind, "log");
  EXPECT_EQ(files.records[0].size_bytes, 1u);
}

TEST(CrashFiles, AFileThatCannotBeOpenedStillCounts) {
  const testkit::TempDir dir;
  for (int i = 0; i < 4; ++i) write_aged(dir, "c" + std::to_string(i) + ".log", "x", 10 + i);
  // A socket file has a time but can't be opened, even by root; it is the third newest.
  const auto socket_path = (dir / "s.log").string();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(socket_path.size(), sizeof addr.sun_path);
  socket_path.copy(addr.sun_path, socket_path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  fs::last_write_time(socket_path, fs::file_time_type::clock::now() - std::chrono::seconds(11));
  write_aged(dir, "old.log", "x", 999);
  EXPECT_EQ(names(collect_crash_files(dir.path(), true, kNone, kNone)),
            (std::vector<std::string>{"c0.log", "c1.log", "c2.log", "c3.log"}));
}

TEST(CrashFiles, InclusionLimits) {
  const testkit::TempDir dir;
  write_aged(dir, "big.dmp", std::string(9 * 1024 * 1024, '\0'), 1);
  write_aged(dir, "big.log", std::string(3 * 1024 * 1024, 'a'), 2);
  write_aged(dir, "small.log", "token=abc123\n" + std::string(1024 * 1024, 'a'), 3);
  write_aged(dir, "one.mdmp", "MDMP" + std::string(8 * 1024 * 1024 - 4, '\0'), 4);
  write_aged(dir, "two.DMP", std::string(7 * 1024 * 1024, '\0'), 5);
  const auto files = collect_crash_files(dir.path(), true, kNone, kNone);
  ASSERT_EQ(names(files), (std::vector<std::string>{"big.dmp", "big.log", "small.log", "one.mdmp", "two.DMP"}));
  const auto& r = files.records;
  EXPECT_FALSE(r[0].included_in_zip);
  EXPECT_FALSE(r[0].summary);
  EXPECT_FALSE(r[1].included_in_zip);
  EXPECT_TRUE(r[2].included_in_zip);
  EXPECT_TRUE(r[3].included_in_zip);
  EXPECT_EQ(r[3].summary, std::string(kWindowsMinidumpSummary));
  // 1 MiB + 8 MiB attached: a further 7 MiB would pass 16 MiB.
  EXPECT_FALSE(r[4].included_in_zip);
  ASSERT_EQ(files.attachments.size(), 2u);
  EXPECT_EQ(files.attachments[0].name, "small.log");
  EXPECT_TRUE(files.attachments[0].content.starts_with("token=[REDACTED]\n"));
  EXPECT_EQ(files.attachments[1].name, "one.mdmp");
  EXPECT_EQ(files.attachments[1].content.size(), 8u * 1024 * 1024);
}

TEST(CrashFiles, NothingMoreAfterSixteenMebibytes) {
  const testkit::TempDir dir;
  write_aged(dir, "a.dmp", std::string(8 * 1024 * 1024, '\0'), 1);
  write_aged(dir, "b.dmp", std::string(8 * 1024 * 1024, '\0'), 2);
  write_aged(dir, "c.log", "tiny", 3);
  const auto files = collect_crash_files(dir.path(), true, kNone, kNone);
  ASSERT_EQ(files.records.size(), 3u);
  EXPECT_TRUE(files.records[1].included_in_zip);
  EXPECT_EQ(files.records[1].summary, std::string(kBinaryDumpSummary));
  EXPECT_FALSE(files.records[2].included_in_zip);
  EXPECT_EQ(files.attachments.size(), 2u);
}

TEST(CrashFiles, NamesAreRedactedSafeAndUnique) {
  const testkit::TempDir dir;
  write_aged(dir, "crash-k3y-one.log", "1", 1);
  write_aged(dir, "crash-k3y-two.log", "2", 2);
  write_aged(dir, "quorvel-alice.log", "3", 3);
  write_aged(dir, "a:b\x01.txt", "4", 4);
  write_aged(dir, "bad-\xff.log", "5", 5);
  const auto files = collect_crash_files(dir.path(), true, {"k3y-one", "k3y-two"}, {"alice"});
  EXPECT_EQ(names(files), (std::vector<std::string>{"crash-[REDACTED].log", "crash-[REDACTED]-2.log",
                                                    "quorvel-[REDACTED_USER].log", "a_b_.txt", "crash"}));
  ASSERT_EQ(files.attachments.size(), 5u);
  EXPECT_EQ(files.attachments[1].name, "crash-[REDACTED]-2.log");
}

TEST(ByteRedaction, MasksKnownValuesAndPatternsInPlace) {
  const std::string secret = "Str3amKeyValue";
  std::string dump = "MDMP\x01\x02";
  dump += secret + '\0';
  dump += '\x07' + utf16le(u"STR3AMKEYVALUE") + std::string(2, '\0');
  dump += "\x05" + utf16le(u"access_token=abc\r\ndef") + std::string(2, '\0');  // odd offset
  dump += "\x05password=sw\r\nordfish\x01";
  dump += "-----BEGIN PRIVATE KEY-----\r\nAAAA\r\nBBBB\r\n-----END PRIVATE KEY-----\x01";
  dump += "\x03pwd=x\x03pwd=xy\x03";
  dump += '\0' + utf16le(u"user alice") + std::string(2, '\0');
  std::string expected = "MDMP\x01\x02";
  expected += std::string(secret.size(), '*') + '\0';
  expected += '\x07' + utf16le(std::u16string(secret.size(), u'*')) + std::string(2, '\0');
  expected += "\x05" + utf16le(u"access_token=***\r\ndef") + std::string(2, '\0');
  expected += "\x05password=**\r\nordfish\x01";
  expected += "-----BEGIN PRIVATE KEY-----\r\n****\r\n****\r\n-----END PRIVATE KEY-----\x01";
  expected += "\x03pwd=x\x03pwd=**\x03";
  expected += '\0' + utf16le(u"user *****") + std::string(2, '\0');
  redact_bytes(dump, {secret}, {"alice"});
  EXPECT_EQ(dump.size(), expected.size());
  EXPECT_EQ(dump, expected);
}

TEST(ByteRedaction, Utf16OccurrencesAtAnyOffsetAndCase) {
  struct Case {
    const char* name;
    std::string buffer;
    std::string expected;
  };
  const Case cases[] = {
      {"odd offset, mixed case", "\x01" + utf16le(u"sEcReT1"), "\x01" + utf16le(u"*******")},
      {"non-ASCII upper case", utf16le(u"\u00dcN\u00cfCODE"), utf16le(u"*******")},
      {"other text left alone", utf16le(u"Secret2"), utf16le(u"Secret2")},
      {"utf-8 form is not this pass's", "Secret1", "Secret1"},
  };
  for (const auto& c : cases) {
    auto buffer = c.buffer;
    mask_utf16_occurrences(buffer, c.name[0] == 'n' ? "\u00fcn\u00efcode" : "Secret1");
    EXPECT_EQ(buffer, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qv::diagnostics
