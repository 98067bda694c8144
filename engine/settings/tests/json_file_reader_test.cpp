#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/engine/settings/json_file_reader.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/save_queue.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;
using Numbers = std::vector<int>;

constexpr const char* kDir = "<dir>";  // the path is a folder

void put(const fs::path& path, const std::optional<std::string>& content) {
  if (!content) return;
  if (*content == kDir) {
    fs::create_directory(path);
    return;
  }
  std::ofstream(path, std::ios::binary) << *content;
}

bool no_negatives(const Numbers& n) {
  for (int v : n) {
    if (v < 0) return false;
  }
  return true;
}

TEST(JsonFileReader, FileThenBackup) {
  const char* const empty = "JSON file is empty";
  const char* const unreadable = "JSON file is unreadable or truncated";
  const char* const refused = "JSON file failed validation";
  const char* const io = "couldn't read JSON file";
  const char* const fallback = "loaded JSON fallback from .bak";
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> backup;
    std::optional<Numbers> want;
    std::vector<std::string> warnings;  // in order
  };
  const std::vector<Case> cases = {
      {"neither exists", std::nullopt, std::nullopt, std::nullopt, {}},
      {"good file", "[1,2]", "[9]", Numbers{1, 2}, {}},
      {"whitespace after the document", "[1] \t\r\n", std::nullopt, Numbers{1}, {}},
      {"zero bytes, good backup", "", "[3]", Numbers{3}, {empty, fallback}},
      {"only a line feed", "\n", std::nullopt, std::nullopt, {unreadable}},
      {"second value", "[1][2]", std::nullopt, std::nullopt, {unreadable}},
      {"stray text", "[1]x", std::nullopt, std::nullopt, {unreadable}},
      {"truncated, truncated backup", "[1,", "[", std::nullopt, {unreadable, unreadable}},
      {"refused, backup passes", "[-1]", "[4]", Numbers{4}, {refused, fallback}},
      {"refused twice", "[-1]", "[-2]", std::nullopt, {refused, refused}},
      {"missing file, good backup", std::nullopt, "[5]", Numbers{5}, {fallback}},
      {"a folder, good backup", kDir, "[6]", Numbers{6}, {io, fallback}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempDir dir;
    const fs::path path = dir.path() / "index.json";
    put(path, c.file);
    put(dir.path() / "index.json.bak", c.backup);

    log::LogCapture capture(log::Level::warn);
    auto got = load_json_file<Numbers>(path, no_negatives);
    EXPECT_EQ(c.want, got);
    std::vector<std::string> warnings;
    for (const auto& r : capture.records()) {
      if (r.target == "quorvel_store::durable") warnings.push_back(r.message);
    }
    EXPECT_EQ(c.warnings, warnings);
    if (c.want && !c.warnings.empty() && c.warnings.back() == fallback) {
      const auto record = capture.with_message(fallback).at(0);
      EXPECT_EQ(path.string(), record.field("file"));
      EXPECT_EQ((dir.path() / "index.json.bak").string(), record.field("backup"));
    }
    // The reader leaves the files as they were.
    if (c.file && *c.file != kDir) {
      std::ifstream in(path, std::ios::binary);
      EXPECT_EQ(*c.file, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
}

TEST(JsonFileReader, SeesASaveStillInTheQueue) {
  testkit::TempDir dir;
  const fs::path path = dir.path() / "off.json";
  put(path, "[1]");
  store::durable::queue::enqueue(path, store::durable::queue::WriteJob{"[2]", store::save_json_file});
  EXPECT_EQ(Numbers{2}, load_json_file<Numbers>(path));
  store::durable::queue::wait_idle(path);
  EXPECT_EQ(Numbers{2}, load_json_file<Numbers>(path));
}

}  // namespace
}  // namespace qv::engine
