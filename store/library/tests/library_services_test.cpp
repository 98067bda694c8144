#include "qv/store/library/library_services.hpp"

#include <gtest/gtest.h>

#include <string>

#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;
using studio::Entry;
using studio::Library;
using studio::Shelf;

TEST(LibraryServices, IdTaken) {
  const std::vector<Entry> entries{{"console", "Console"}, {"live", "Live"}};
  struct Case {
    std::string candidate;
    bool taken;
  };
  // "console" is taken only because the shelf has it.
  const Case cases[] = {
      {"current", true}, {"import", true},   {"overlay", true},    {"nul", true},    {"NUL", true},
      {"nul.txt", true}, {"Com1", true},     {"lpt9.x.y", true},   {"aux", true},    {"live", true},
      {"console", true}, {"Current", false}, {"com0", false},      {"com10", false}, {"lpt", false},
      {"Live", false},   {"con-2", false},   {"auxiliary", false},
  };
  for (const auto& c : cases) EXPECT_EQ(library_id_taken(entries, c.candidate), c.taken) << c.candidate;
  EXPECT_FALSE(library_id_taken({}, "console"));
}

TEST(LibraryServices, AdoptMovesOntoTheCurrentEntrysFile) {
  testkit::TempDir dir;
  Library library{.collections = Shelf{.current = "show", .list = {{"show", "Show"}}},
                  .profiles = Shelf{.current = "untitled", .list = {{"untitled", "Untitled"}}}};
  dir.write("studio/scenes.json", "scenes");
  dir.write("studio/settings.json", "settings");
  dir.write("studio/profiles/untitled.json", "kept");

  adopt_legacy_studio_file(dir.path(), library, "scenes.json", ShelfKind::Collections);
  adopt_legacy_studio_file(dir.path(), library, "settings.json", ShelfKind::Profiles);
  EXPECT_EQ(dir.read("studio/collections/show.json"), "scenes");
  EXPECT_FALSE(fs::exists(dir / "studio/scenes.json"));
  // Both files exist: nothing moves.
  EXPECT_EQ(dir.read("studio/profiles/untitled.json"), "kept");
  EXPECT_EQ(dir.read("studio/settings.json"), "settings");
  // No old file: nothing happens, nothing is reported.
  adopt_legacy_studio_file(dir.path(), library, "scenes.json", ShelfKind::Collections);
  EXPECT_EQ(dir.read("studio/collections/show.json"), "scenes");
}

}  // namespace
}  // namespace qv::store
