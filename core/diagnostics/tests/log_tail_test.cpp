// The log tail of the diagnostics bundle, over real files in a temporary folder.
#include "qv/core/diagnostics/log_tail.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/testkit/temp_dir.hpp"

namespace qv::diagnostics {
namespace {

const std::vector<std::string> kNone;

std::string numbered_lines(int from, int to, std::size_t width) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    auto line = "line " + std::to_string(i) + " ";
    line.resize(width, 'x');
    out += line + "\n";
  }
  return out;
}

TEST(LogTail, MissingLogsGiveNothing) {
  const testkit::TempDir dir;
  const auto tail = collect_log_tail(dir.path(), true, kNone, kNone);
  EXPECT_TRUE(tail.listed.empty());
  EXPECT_TRUE(tail.attachments.empty());
  EXPECT_TRUE(tail.recent_error_lines.empty());
  EXPECT_TRUE(collect_log_tail(dir / "absent", true, kNone, kNone).listed.empty());
}

TEST(LogTail, CurrentLogOnly) {
  const testkit::TempDir dir;
  dir.write("quorvel.log", "INFO started\r\n2026-01-01 ERROR encoder died token=abc123\r\nwarn: error in lower case\n");
  const auto tail = collect_log_tail(dir.path(), true, kNone, kNone);
  EXPECT_EQ(tail.listed, (std::vector<std::string>{"logs/quorvel.log"}));
  ASSERT_EQ(tail.attachments.size(), 1u);
  EXPECT_EQ(tail.attachments[0].name, "quorvel.log");
  EXPECT_EQ(tail.attachments[0].content,
            "INFO started\r\n2026-01-01 ERROR encoder died token=[REDACTED]\r\nwarn: error in lower case\n");
  EXPECT_EQ(tail.recent_error_lines, (std::vector<std::string>{"2026-01-01 ERROR encoder died token=[REDACTED]"}));
}

TEST(LogTail, ErrorLineForms) {
  struct Case {
    const char* line;
    bool error;
  };
  const Case cases[] = {
      {"t ERROR x", true},
      {"ERROR at start", true},
      {"t error x", false},
      {"t ERRORS x", false},
      {"thread 'main' panicked at", true},
      {"capture stopped unexpectedly", true},
      {"OutOfMemory in gpu", true},
      {"wgpu DeviceLost", true},
      {"Device lost", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_error_log_line(c.line), c.error) << c.line;
}

TEST(LogTail, ErrorLinesOverBothLogsKeepTheLastTwenty) {
  const testkit::TempDir dir;
  std::string previous, current;
  for (int i = 1; i <= 15; ++i) previous += "ERROR old " + std::to_string(i) + "\ninfo\n";
  for (int i = 1; i <= 15; ++i) current += "t ERROR new " + std::to_string(i) + "\n";
  dir.write("quorvel.1.log", previous);
  dir.write("quorvel.log", current);
  const auto tail = collect_log_tail(dir.path(), false, kNone, kNone);
  EXPECT_EQ(tail.listed, (std::vector<std::string>{"logs/quorvel.1.log", "logs/quorvel.log"}));
  EXPECT_TRUE(tail.attachments.empty());
  ASSERT_EQ(tail.recent_error_lines.size(), 20u);
  EXPECT_EQ(tail.recent_error_lines.front(), "ERROR old 11");
  EXPECT_EQ(tail.recent_error_lines[4], "ERROR old 15");
  EXPECT_EQ(tail.recent_error_lines[5], "t ERROR new 1");
  EXPECT_EQ(tail.recent_error_lines.back(), "t ERROR new 15");
}

TEST(LogTail, LargeLogGivesItsLastMebibyteFromAWholeLine) {
  const testkit::TempDir dir;
  const auto text = numbered_lines(1, 3000, 1000);  // ~3 MiB of 1,000-byte lines
  dir.write("quorvel.log", text);
  const auto tail = collect_log_tail(dir.path(), true, kNone, kNone);
  ASSERT_EQ(tail.attachments.size(), 1u);
  const auto& kept = tail.attachments[0].content;
  EXPECT_LT(kept.size(), 1'048'576u);
  EXPECT_TRUE(text.ends_with(kept));
  EXPECT_TRUE(kept.starts_with("line "));
  EXPECT_EQ(text[text.size() - kept.size() - 1], '\n');
}

TEST(LogTail, LogOfExactlyOneMebibyteIsReadWhole) {
  const testkit::TempDir dir;
  auto text = numbered_lines(1, 1024, 1023);
  ASSERT_EQ(text.size(), 1'048'576u);
  dir.write("quorvel.log", text);
  const auto tail = collect_log_tail(dir.path(), true, kNone, kNone);
  ASSERT_EQ(tail.attachments.size(), 1u);
  EXPECT_EQ(tail.attachments[0].content, text);
}

TEST(LogTail, KeepsTheLastLinesAndDecodesBadBytes) {
  const testkit::TempDir dir;
  std::string text;
  for (int i = 1; i <= 10'000; ++i) text += (i > 1 ? "\n" : "") + std::to_string(i);
  dir.write("quorvel.log", text);
  dir.write("quorvel.1.log", "bad \xff\xfe bytes");
  const auto tail = collect_log_tail(dir.path(), true, kNone, kNone);
  ASSERT_EQ(tail.attachments.size(), 2u);
  EXPECT_EQ(tail.attachments[0].content, "bad \uFFFD\uFFFD bytes");
  const auto& kept = tail.attachments[1].content;
  EXPECT_TRUE(kept.starts_with("7501\n7502\n"));
  EXPECT_TRUE(kept.ends_with("\n10000"));
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 2499);
}

TEST(LogTail, KnownSecretsAndUserNamesAreTakenOut) {
  const testkit::TempDir dir;
  dir.write("quorvel.log", "ERROR relay refused Zq81-relay-secret for alice at /home/alice/x\n");
  const auto tail = collect_log_tail(dir.path(), true, {"Zq81-relay-secret"}, {"alice"});
  EXPECT_EQ(
      tail.recent_error_lines,
      (std::vector<std::string>{"ERROR relay refused [REDACTED] for [REDACTED_USER] at /home/[REDACTED_USER]/x"}));
  EXPECT_EQ(tail.attachments[0].content, tail.recent_error_lines[0] + "\n");
}

}  // namespace
}  // namespace qv::diagnostics
