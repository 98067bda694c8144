#include "qv/store/durable_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveJsonFile, NewDocumentCreatesItsFolderAndNoBackup) {
  testkit::TempDir dir;
  auto path = dir / "studio/deep/library.json";
  ASSERT_TRUE(save_json_file(path, R"({"a":1})"));
  EXPECT_EQ(dir.read("studio/deep/library.json"), R"({"a":1})");
  EXPECT_EQ(names_in(path.parent_path()), std::vector<std::string>{"library.json"});
}

TEST(SaveJsonFile, BackupTakesOnlyAWholeValidPreviousDocument) {
  struct Case {
    const char* name;
    const char* previous;
    const char* bak_after;
  };
  const Case cases[] = {
      {"valid", R"({"v":1})", R"({"v":1})"},
      {"valid with line feed", "{\"v\":1}\r\n\t ", "{\"v\":1}\r\n\t "},
      {"cut off", R"({"v":)", "OLD"},
      {"empty", "", "OLD"},
      {"trailing character", R"({"v":1}x)", "OLD"},
      {"two values", R"({} {})", "OLD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir dir;
    auto path = dir.write("doc.json", c.previous);
    dir.write("doc.json.bak", "OLD");
    ASSERT_TRUE(save_json_file(path, R"({"v":2})"));
    EXPECT_EQ(dir.read("doc.json"), R"({"v":2})");
    EXPECT_EQ(dir.read("doc.json.bak"), c.bak_after);
    // No temporary file stays behind.
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"doc.json", "doc.json.bak"}));
  }
}

TEST(SaveJsonFile, FailingBackupOnlyWarnsAndTheDocumentIsSaved) {
  testkit::TempDir dir;
  auto path = dir.write("doc.json", "[1]");
  fs::create_directories(dir / "doc.json.bak/inside");  // a .bak that can't be replaced
  log::LogCapture capture;
  ASSERT_TRUE(save_json_file(path, "[2]"));
  EXPECT_EQ(dir.read("doc.json"), "[2]");
  auto warns = capture.with_message("couldn't update .bak before saving");
  ASSERT_EQ(warns.size(), 1U);
  EXPECT_EQ(warns[0].level, log::Level::warn);
  EXPECT_EQ(warns[0].target, "quorvel_store::durable");
  EXPECT_EQ(warns[0].field("file"), path.string());
  EXPECT_TRUE(warns[0].field("error").has_value());
}

TEST(WriteFileAtomic, FailedRenameLeavesTargetAndNoTemporaryFile) {
  testkit::TempDir dir;
  fs::create_directories(dir / "target/child");
  auto r = write_file_atomic(dir / "target", "new");
  ASSERT_FALSE(r);
  EXPECT_TRUE(fs::is_directory(dir / "target/child"));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"target"});
}

TEST(WriteFileAtomic, TemporaryNamesCarryPidAndACounter) {
  auto a = next_temp_path("/data/library.json").string();
  auto b = next_temp_path("/data/library.json").string();
  auto prefix = "/data/library.json." + std::to_string(::getpid()) + ".";
  ASSERT_EQ(a.rfind(prefix, 0), 0U);
  ASSERT_EQ(b.rfind(prefix, 0), 0U);
  auto n_a = std::stoull(a.substr(prefix.size()));
  auto n_b = std::stoull(b.substr(prefix.size()));
  EXPECT_EQ(n_b, n_a + 1);
  EXPECT_TRUE(a.ends_with(".tmp"));
}

TEST(RetryBusy, WaitsDoubleAndStopsAfterEightAttempts) {
  using std::chrono::milliseconds;
  const auto busy = std::make_error_code(std::errc::device_or_resource_busy);
  const auto would_block = std::make_error_code(std::errc::resource_unavailable_try_again);
  const auto missing = std::make_error_code(std::errc::no_such_file_or_directory);
  struct Case {
    const char* name;
    std::vector<std::error_code> failures;  // then success
    std::vector<int> sleeps;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"busy three times", {busy, busy, busy}, {15, 30, 60}, true},
      {"would block once", {would_block}, {15}, true},
      {"other error is final", {missing, busy}, {}, false},
      {"busy throughout", std::vector<std::error_code>(20, busy), {15, 30, 60, 120, 240, 480, 960}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t attempts = 0;
    std::vector<int> slept;
    auto r = retry_busy(
        [&]() -> IoResult {
          if (attempts++ < c.failures.size()) return fail(c.failures[attempts - 1]);
          return {};
        },
        [&](milliseconds m) { slept.push_back(static_cast<int>(m.count())); });
    EXPECT_EQ(slept, c.sleeps);
    EXPECT_EQ(r.has_value(), c.ok);
    EXPECT_LE(attempts, 8U);
  }
}

TEST(RemoveJsonFile, RemovesBothAndIsQuietWhenEitherIsMissing) {
  testkit::TempDir dir;
  dir.write("a.json", "{}");
  dir.write("a.json.bak", "{}");
  dir.write("b.json", "{}");
  log::LogCapture capture;
  remove_json_file(dir / "a.json");
  remove_json_file(dir / "b.json");
  remove_json_file(dir / "never.json");
  EXPECT_TRUE(names_in(dir.path()).empty());
  EXPECT_TRUE(capture.records().empty());
}

TEST(RemoveJsonFile, FailureIsLoggedWithThePath) {
  testkit::TempDir dir;
  fs::create_directories(dir / "a.json/child");  // unlink of a folder fails
  log::LogCapture capture;
  remove_json_file(dir / "a.json");
  auto warns = capture.with_message("couldn't remove file");
  ASSERT_EQ(warns.size(), 1U);
  EXPECT_EQ(warns[0].field("file"), (dir / "a.json").string());
}

}  // namespace
}  // namespace qv::store
