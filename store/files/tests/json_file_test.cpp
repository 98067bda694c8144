#include "qv/store/json_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

struct Shelf {
  std::string current;
  std::vector<std::string> list;
};
QV_JSON_RECORD(Shelf, field("current", &Self::current), field("list", &Self::list))

bool shelf_ok(const Shelf& s) { return std::find(s.list.begin(), s.list.end(), s.current) != s.list.end(); }

// The one WARN a load logged, or "" for none.
std::string only_warning(const log::LogCapture& capture) {
  auto records = capture.records();
  if (records.empty()) return "";
  EXPECT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].level, log::Level::warn);
  return records[0].message;
}

TEST(LoadJsonDocument, GivesAnObjectOrNothingWithTheReason) {
  struct Case {
    const char* content;  // nullptr: no file
    bool loaded;
    const char* warning;
  };
  const Case cases[] = {
      {nullptr, false, ""},
      {"", false, "JSON file is empty"},
      {" \n\n ", false, "JSON file is unreadable or truncated"},
      {R"({"a":1} {"b":2})", false, "JSON file is unreadable or truncated"},
      {R"({"a":)", false, "JSON file is unreadable or truncated"},
      {"[]", false, "JSON file failed validation"},
      {"null", false, "JSON file failed validation"},
      {"\"text\"", false, "JSON file failed validation"},
      {"{}", true, ""},
      {"\t{\"a\":[1]}\r\n", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content != nullptr ? c.content : "(missing)");
    testkit::TempDir dir;
    if (c.content != nullptr) dir.write("doc.json", c.content);
    log::LogCapture capture;
    auto doc = load_json_document(dir / "doc.json");
    EXPECT_EQ(doc.has_value(), c.loaded);
    EXPECT_EQ(only_warning(capture), c.warning);
  }
}

TEST(LoadJsonFile, RecordFormAndCheckDecide) {
  struct Case {
    const char* content;
    bool loaded;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"current":"a","list":["a"]})", true, ""},
      {R"({"current":"b","list":["a"]})", false, "JSON file failed validation"},
      {R"({"current":"a","list":[]})", false, "JSON file failed validation"},
      {R"({"list":["a"]})", false, "JSON file is unreadable or truncated"},
      {R"({"current":"a","current":"a","list":["a"]})", false, "JSON file is unreadable or truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    testkit::TempDir dir;
    auto path = dir.write("library.json", c.content);
    log::LogCapture capture;
    auto shelf = load_json_file<Shelf>(path, shelf_ok);
    EXPECT_EQ(shelf.has_value(), c.loaded);
    EXPECT_EQ(only_warning(capture), c.warning);
  }
}

TEST(LoadJsonFile, UnreadableNamesPositionAndFile) {
  testkit::TempDir dir;
  auto path = dir.write("library.json", R"({"list":["a"]})");
  log::LogCapture capture;
  EXPECT_FALSE(load_json_file<Shelf>(path).has_value());
  auto records = capture.records();
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].field("error"), "missing field `current` at line 1 column 14");
  EXPECT_EQ(records[0].field("file"), path.string());
}

TEST(LoadJsonFile, FolderInPlaceOfTheFileIsACouldNotRead) {
  testkit::TempDir dir;
  std::filesystem::create_directories(dir / "doc.json");
  log::LogCapture capture;
  EXPECT_FALSE(load_json_document(dir / "doc.json").has_value());
  EXPECT_EQ(only_warning(capture), "couldn't read JSON file");
}

TEST(SavePluginOffList, WritesACompactArrayOfEscapedIds) {
  struct Case {
    std::vector<std::string> ids;
    const char* text;
  };
  const Case cases[] = {
      {{}, "[]"},
      {{"a"}, R"(["a"])"},
      {{"say \"hi\"", "b\\c"}, R"(["say \"hi\"","b\\c"])"},
  };
  for (const auto& c : cases) {
    testkit::TempDir dir;
    ASSERT_TRUE(save_plugin_off_list(dir / "plugins", c.ids));
    EXPECT_EQ(dir.read("plugins/off.json"), c.text);
  }
}

}  // namespace
}  // namespace qv::store
