// Category names onto YouTube's numbered categories: order of the tests, substring
// matches inside words, and full Unicode lower-casing.
#include "qv/core/settings/youtube_category.hpp"

#include <gtest/gtest.h>

namespace qv::settings {
namespace {

TEST(YoutubeCategory, MapsNamesInOrder) {
  struct Case {
    const char* name;
    const char* id;
  };
  const Case cases[] = {
      {"Just Chatting", "22"},
      {"IRL Cooking", "22"},
      {"Talk Shows & Podcasts", "22"},
      {"Art", "26"},
      {"Party Games", "26"},
      {"Music & Performing Arts", "10"},
      {"Software and Game Development", "28"},
      {"Minecraft", "26"},
      {"Makers & Crafting", "26"},
      {"Science & Technology", "28"},
      {"Elden Ring", "20"},
      {"", "20"},
      {"JUST CHATTING", "22"},
      // Full lower-casing: the Kelvin sign lower-cases to "k", so this reads "talk".
      {"TAL\xE2\x84\xAA", "22"},
  };
  for (const Case& c : cases) EXPECT_EQ(youtube_category_id(c.name), c.id) << c.name;
}

}  // namespace
}  // namespace qv::settings
