// Name lookups over JSON lists for the obs-websocket answers.
#include "qv/core/studio/name_lookup.hpp"

#include <gtest/gtest.h>

#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/uuid.hpp"

namespace qv::studio {
namespace {

json::Value parse(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  return v ? *v : json::Value{};
}

TEST(NameLookup, MatchesTheNameExactly) {
  const auto list = parse(R"([{"name":"Cam"},{"name":"cam"}])");
  EXPECT_EQ(find_by_name(&list, "cam"), &list.as_array()->at(1));
  EXPECT_EQ(find_by_name(&list, "Cam "), nullptr);
  EXPECT_TRUE(list_has_name(&list, "Cam"));
  EXPECT_FALSE(list_has_name(nullptr, "Cam"));
}

TEST(NameLookup, PositionCountsEveryElement) {
  const auto list = parse(R"([1,{"id":2},{"name":"Intro"},{"name":"Intro"}])");
  auto found = position_by_name(&list, "Intro");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->position, 2u);
  EXPECT_EQ(found->element, &list.as_array()->at(2));
  EXPECT_FALSE(position_by_name(&list, "Outro"));
}

TEST(NameLookup, NamesSkipElementsWithoutAStringName) {
  const auto list = parse(R"([{"name":"A"},{"name":5},"B",{"name":"C"}])");
  EXPECT_EQ(names_of(&list), (std::vector<std::string_view>{"A", "C"}));
  const auto object = parse(R"({"name":"A"})");
  EXPECT_TRUE(names_of(&object).empty());
  EXPECT_FALSE(list_has_name(&object, "A"));
}

TEST(NameLookup, ChildrenAreSearchedOneLevelDown) {
  const auto items = parse(
      R"([{"name":"G","children":[{"name":"X"},{"name":"Y"},{"name":"X","n":2}]},{"name":"X"},)"
      R"({"children":{"name":"X"}},7])");
  auto found = children_named(items, "X");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], &items.as_array()->at(0).find("children")->as_array()->at(0));
  EXPECT_EQ(found[1], &items.as_array()->at(0).find("children")->as_array()->at(2));
}

TEST(NameLookup, InputEntriesFilterByKindAndDeriveTheUuid) {
  const auto sources = parse(R"([{"name":"Mic","kind":"pulse_input_capture"},{"name":"Cam","kind":"v4l2_input"},)"
                             R"({"name":"Odd"},{"kind":"v4l2_input"},"x"])");
  const auto all = input_entries(&sources, std::nullopt);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(json::write_compact(all[2]),
            R"({"inputKind":null,"inputName":"Odd","inputUuid":")" + obsws_uuid_for_name("Odd") +
                R"(","unversionedInputKind":null})");
  const auto cams = input_entries(&sources, "v4l2_input");
  ASSERT_EQ(cams.size(), 1u);
  EXPECT_EQ(*cams[0].find("inputName")->as_string(), "Cam");
  EXPECT_EQ(*cams[0].find("unversionedInputKind")->as_string(), "v4l2_input");
  EXPECT_TRUE(input_entries(nullptr, std::nullopt).empty());
}

}  // namespace
}  // namespace qv::studio
