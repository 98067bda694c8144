// The studio library document: shelves of entries, read from text and saved pretty.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/library.hpp"

namespace qv::studio {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_text;

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Library, SavesPrettyAndReadsBack) {
  const Library lib{
      .collections = {.current = "c1", .list = {{"c1", "Main"}, {"c2", ""}}},
      .profiles = {.current = "", .list = {}},
  };
  const std::string text = lib.to_text();
  EXPECT_EQ(text, fixture("library.json"));
  auto back = Library::parse(text);
  ASSERT_TRUE(back) << back.error().text_with_path();
  EXPECT_EQ(*back, lib);
}

TEST(Library, ExtraMembersAreDroppedOnSave) {
  auto lib = Library::parse(
      R"({"collections":{"current":"a","list":[{"id":"a","created":17,"name":"A"}],"x":[1]},)"
      R"("profiles":["p",[["p","P"]]],"version":2})");
  ASSERT_TRUE(lib) << lib.error().text_with_path();
  EXPECT_EQ(lib->collections.list, (std::vector<Entry>{{"a", "A"}}));
  EXPECT_EQ(lib->profiles.list, (std::vector<Entry>{{"p", "P"}}));
  EXPECT_EQ(lib->to_text().find("created"), std::string::npos);
}

TEST(Library, BadShelvesAndEntriesFailTheDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"collections":{"current":"a","list":{}},"profiles":{"current":"","list":[]}})",
       "collections.list: invalid type: map, expected a sequence at line 1 column 38"},
      {R"({"collections":{"current":"a","list":["a"]},"profiles":{"current":"","list":[]}})",
       "collections.list[0]: invalid type: string \"a\", expected struct Entry at line 1 column 41"},
      {R"({"collections":{"current":"a","list":[{"name":"A"}]},"profiles":{"current":"","list":[]}})",
       "collections.list[0]: missing field `id` at line 1 column 50"},
      {R"({"collections":{"current":"a","list":[]},"profiles":{"list":[]}})",
       "profiles: missing field `current` at line 1 column 63"},
      {R"({"collections":{"current":"a","list":[["a"]]},"profiles":{"current":"","list":[]}})",
       "collections.list[0]: invalid length 1, expected struct Entry with 2 elements at line 1 column 43"},
      {R"({"collections":{"current":1,"list":[]},"profiles":{"current":"","list":[]}})",
       "collections.current: invalid type: integer `1`, expected a string at line 1 column 27"},
  };
  for (const auto& [input, error] : cases) EXPECT_EQ(text_outcome<Library>(input), error) << input;
}

TEST(Library, EntryListsReadFromText) {
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "ok"},
      {R"([{"id":"a","name":""}])", "ok"},
      {R"([["a","b"]])", "ok"},
      {R"([{"id":"a","name":"b","id":"c"}])", "[0]: duplicate field `id` at line 1 column 26"},
      {R"([{"id":"a"}])", "[0]: missing field `name` at line 1 column 11"},
      {R"([{"id":7,"name":"b"}])", "[0].id: invalid type: integer `7`, expected a string at line 1 column 8"},
      {"[null]", "[0]: invalid type: null, expected struct Entry at line 1 column 5"},
      {"[true]", "[0]: invalid type: boolean `true`, expected struct Entry at line 1 column 5"},
      {"[1]", "[0]: invalid type: integer `1`, expected struct Entry at line 1 column 2"},
      {"{}", "invalid type: map, expected a sequence at line 1 column 1"},
  };
  for (const auto& [input, outcome] : cases) {
    auto r = read_entries(input);
    EXPECT_EQ(r ? std::string("ok") : r.error().text_with_path(), outcome) << input;
  }
}

TEST(Library, ShelfAnswerIsAValue) {
  EXPECT_EQ(value_text(Shelf{}), R"({"current":"","list":[]})");
  EXPECT_EQ(value_text(Shelf{"b", {{"b", "Bee"}}}), R"({"current":"b","list":[{"id":"b","name":"Bee"}]})");
}

}  // namespace
}  // namespace qv::studio
