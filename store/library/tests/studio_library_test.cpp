#include "qv/store/library/studio_library.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qv/json/write.hpp"
#include "qv/store/save_queue.hpp"
#include "qv/testkit/json_assert.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;
using studio::Entry;
using studio::Library;
using studio::Shelf;

class StudioLibraryTest : public ::testing::Test {
 protected:
  // The save queue writes in the background; settle it before looking at the disk.
  void settle() { ASSERT_TRUE(durable::queue::wait_all_idle(std::chrono::seconds(10))); }
  void TearDown() override { settle(); }

  std::string text(std::string_view relative) const { return dir.read(relative); }
  std::string id_of(const Result<json::Value, std::string>& r) const {
    EXPECT_TRUE(r) << r.error();
    return r ? *r->find("id")->as_string() : std::string();
  }

  testkit::TempDir dir;
};

TEST(StudioLibraryNames, ValidateEntryName) {
  struct Case {
    std::string input;
    bool ok;
    std::string stored;
  };
  std::string emoji100;
  for (int i = 0; i < 100; ++i) emoji100 += "\xF0\x9F\x98\x80";
  const Case cases[] = {
      {"  Stream Setup \u3000", true, "Stream Setup"},
      {std::string(100, 'x'), true, std::string(100, 'x')},
      {std::string(101, 'x'), false, ""},
      {"", false, ""},
      {"   ", false, ""},
      {"a\tb", false, ""},
      {"a\xC2\x85"
       "b",
       false, ""},  // U+0085 is a control character
      {emoji100, true, emoji100},
  };
  for (const auto& c : cases) {
    auto r = validate_entry_name(c.input);
    ASSERT_EQ(r.has_value(), c.ok) << c.input;
    if (c.ok)
      EXPECT_EQ(*r, c.stored);
    else
      EXPECT_EQ(r.error(), "name: 1 to 100 characters.");
  }
}

TEST(StudioLibraryNames, MakeEntryIdAndUniqueName) {
  Shelf shelf{.current = "intro", .list = {{"intro", "Intro"}, {"intro-2", "Show"}, {"set", "x"}}};
  struct Case {
    std::string name;
    std::string id;
  };
  const Case cases[] = {
      {"My Scenes!", "my-scenes"},
      {"\xC3\x9C"
       "ber Cam",
       "ber-cam"},
      {"!!!", "set-2"},
      {"Overlay", "overlay-2"},
      {"CON", "con-2"},
      {"com7.x", "com7-x"},
      {"Intro", "intro-3"},
      {std::string(50, 'a'), std::string(40, 'a')},
      {std::string(39, 'a') + " b", std::string(39, 'a')},
  };
  for (const auto& c : cases) EXPECT_EQ(make_entry_id(shelf, c.name), c.id) << c.name;
  EXPECT_EQ(make_entry_id(Shelf{}, "!!!"), "set");

  EXPECT_EQ(unique_entry_name(shelf, "show"), "show 2");
  EXPECT_EQ(unique_entry_name(shelf, "Shows"), "Shows");
  shelf.list.push_back({"s2", "SHOW 2"});
  EXPECT_EQ(unique_entry_name(shelf, "Show"), "Show 3");
}

TEST_F(StudioLibraryTest, FirstLoadMakesDefaultsAndMovesLegacyFiles) {
  dir.write("studio/scenes.json", R"({"legacy":1})");
  dir.write("studio/settings.json", R"({"old":true})");
  dir.write("studio/profiles/untitled.json", R"({"kept":true})");

  Library library = load_library(dir.path());
  EXPECT_EQ(library.collections, default_shelf());
  EXPECT_EQ(library.profiles, default_shelf());
  settle();
  EXPECT_EQ(text("studio/collections/untitled.json"), R"({"legacy":1})");
  EXPECT_FALSE(fs::exists(dir / "studio/scenes.json"));
  // The target existed: the legacy file stays where it is.
  EXPECT_EQ(text("studio/profiles/untitled.json"), R"({"kept":true})");
  EXPECT_TRUE(fs::exists(dir / "studio/settings.json"));
  EXPECT_EQ(text("studio/library.json"),
            "{\n  \"collections\": {\n    \"current\": \"untitled\",\n    \"list\": [\n      {\n        \"id\": "
            "\"untitled\",\n        \"name\": \"Untitled\"\n      }\n    ]\n  },\n  \"profiles\": {\n    \"current\": "
            "\"untitled\",\n    \"list\": [\n      {\n        \"id\": \"untitled\",\n        \"name\": \"Untitled\"\n "
            "     }\n    ]\n  }\n}");
}

TEST_F(StudioLibraryTest, LoadFallsBackToBakThenDefaults) {
  const std::string good = R"({"collections":{"current":"a","list":[{"id":"a","name":"A"}]},)"
                           R"("profiles":["p",[["p","P"]]]})";
  const std::string dangling = R"({"collections":{"current":"gone","list":[{"id":"a","name":"A"}]},)"
                               R"("profiles":{"current":"p","list":[{"id":"p","name":"P"}]}})";
  struct Case {
    std::string main;
    std::string bak;
    std::string expect_current;
  };
  const Case cases[] = {
      {"{\"collections\":", good, "a"}, {dangling, good, "a"}, {good, "", "a"}, {"garbage", "also garbage", "untitled"},
      {dangling, dangling, "untitled"},
  };
  for (const auto& c : cases) {
    testkit::TempDir d;
    d.write("studio/library.json", c.main);
    if (!c.bak.empty()) d.write("studio/library.json.bak", c.bak);
    Library library = load_library(d.path());
    EXPECT_EQ(library.collections.current, c.expect_current) << c.main;
    settle();
  }
}

TEST_F(StudioLibraryTest, CreateRenameSwitchAndRemove) {
  const fs::path& data = dir.path();
  ASSERT_TRUE(rename_entry(data, "collections", "untitled", "Main"));
  auto exists = create_entry(data, "collections", " main ", false);
  ASSERT_FALSE(exists);
  EXPECT_EQ(exists.error(), "There's already a scene collection called \"main\".");

  std::string talk = id_of(create_entry(data, "collections", "Talk Show", true));
  EXPECT_EQ(talk, "talk-show");
  settle();
  // The current collection had no document: the fresh one is written.
  QV_EXPECT_JSON_EQ(text("studio/collections/talk-show.json"),
                    R"({"current_program_scene":"Main","current_scene":"Main","name":"Talk Show","sources":[]})");

  // A copy takes the current document and its own name.
  dir.write("studio/collections/talk-show.json", R"({"name":"Talk Show","sources":[1]})");
  std::string copy = id_of(create_entry(data, "collections", "Copy", true));
  settle();
  QV_EXPECT_JSON_EQ(text("studio/collections/copy.json"), R"({"name":"Copy","sources":[1]})");

  struct Case {
    std::string what;
    Result<json::Value, std::string> result;
    std::string error;  // empty: success
  };
  const Case cases[] = {
      {"bad kind", list_entries(data, "Collections"), "kind: collections or profiles."},
      {"rename own case", rename_entry(data, "collections", copy, "COPY"), ""},
      {"rename clash", rename_entry(data, "collections", copy, "talk show"),
       "There's already a scene collection called \"talk show\"."},
      {"rename missing", rename_entry(data, "collections", "nope", "X"),
       "There's no scene collection with the id \"nope\"."},
      {"switch missing", switch_entry(data, "profiles", "nope"), "There's no profile with the id \"nope\"."},
      {"remove current", remove_entry(data, "collections", copy), "\"COPY\" is in use now."},
      {"remove only profile", remove_entry(data, "profiles", "untitled"), "\"Untitled\" is in use now."},
      {"switch", switch_entry(data, "collections", talk), ""},
      {"remove copy", remove_entry(data, "collections", copy), ""},
  };
  for (const auto& c : cases) {
    if (c.error.empty())
      EXPECT_TRUE(c.result) << c.what << ": " << c.result.error();
    else
      EXPECT_EQ(c.result.error(), c.error) << c.what;
  }
  settle();
  EXPECT_FALSE(fs::exists(dir / "studio/collections/copy.json"));
  auto listed = list_entries(data, "collections");
  ASSERT_TRUE(listed);
  QV_EXPECT_JSON_EQ(json::write_compact(*listed), R"({"current":"talk-show","list":[{"id":"untitled","name":"Main"},)"
                                                  R"({"id":"talk-show","name":"Talk Show"}]})");
}

TEST_F(StudioLibraryTest, ProfilesAndDocuments) {
  const fs::path& data = dir.path();
  std::string id = id_of(create_entry(data, "profiles", "Night", false));
  settle();
  EXPECT_FALSE(fs::exists(studio_library_path(data, ShelfKind::Profiles, id)));
  auto doc = get_entry_document(data, "profiles", id);
  ASSERT_TRUE(doc);
  EXPECT_EQ(json::write_compact(*doc), "{}");

  // A broken document falls back to its .bak; with no good copy it is unreadable.
  dir.write("studio/profiles/night.json", "{broken");
  dir.write("studio/profiles/night.json.bak", R"({"from":"bak"})");
  doc = get_entry_document(data, "profiles", id);
  ASSERT_TRUE(doc);
  EXPECT_EQ(json::write_compact(*doc), R"({"from":"bak"})");
  dir.write("studio/profiles/night.json.bak", "[1]");
  EXPECT_EQ(get_entry_document(data, "profiles", id).error(), "Couldn't read the profile file cleanly.");
  EXPECT_EQ(get_entry_document(data, "profiles", "nope").error(), "There's no profile with the id \"nope\".");
}

TEST_F(StudioLibraryTest, ImportCollection) {
  const fs::path& data = dir.path();
  ASSERT_TRUE(rename_entry(data, "collections", "untitled", "Main"));
  auto first = import_collection(data, "main", json::Value());
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(*first, (ImportedCollection{.id = "main-2", .previous_id = "untitled", .name = "main 2"}));

  json::Value doc;
  doc.set("name", "ignored");
  doc.set("sources", json::Array{});
  auto a = import_collection(data, "My Scenes", doc);
  auto b = import_collection(data, "My Scenes", doc);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*b, (ImportedCollection{.id = "my-scenes-2", .previous_id = "my-scenes", .name = "My Scenes 2"}));
  settle();
  QV_EXPECT_JSON_EQ(text("studio/collections/main-2.json"), R"({"name":"main 2"})");
  QV_EXPECT_JSON_EQ(text("studio/collections/my-scenes-2.json"), R"({"name":"My Scenes 2","sources":[]})");
  EXPECT_EQ(import_collection(data, "\t", doc).error(), "name: 1 to 100 characters.");
}

TEST_F(StudioLibraryTest, RemoveCollectionChoosesSuccessor) {
  const fs::path& data = dir.path();
  std::string b = id_of(create_entry(data, "collections", "B", false));
  std::string c = id_of(create_entry(data, "collections", "C", false));  // current
  struct Case {
    std::string remove;
    std::string switch_to;
    std::string result;
  };
  const Case cases[] = {
      {c, c, "untitled"},       // current removed, switch-to itself: first other
      {b, "nope", "untitled"},  // not current: current kept
  };
  for (const auto& k : cases) {
    auto r = remove_collection(data, k.remove, k.switch_to);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, k.result);
  }
  EXPECT_EQ(remove_collection(data, "untitled", "").error(), "You need at least one scene collection.");
  EXPECT_EQ(remove_collection(data, "nope", "").error(), "There's no scene collection with the id \"nope\".");
  std::string d = id_of(create_entry(data, "collections", "D", false));
  auto r = remove_collection(data, "untitled", d);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, d);
  settle();
  EXPECT_FALSE(fs::exists(dir / "studio/collections/untitled.json"));
}

}  // namespace
}  // namespace qv::store
