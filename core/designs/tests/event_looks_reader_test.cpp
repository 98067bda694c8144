// The events map and variation list readers: key order and names, repeats, the object
// and array forms of a variation, and failures deep inside ending the whole read.
#include "qv/core/designs/event_looks_reader.hpp"

#include <gtest/gtest.h>

#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {
namespace {

// A valid look, as a design would carry it.
std::string look() { return json::write_text(looks::AlertLook{}); }

std::string variation_object(std::string_view members) {
  return R"({"id":"a","name":"A",)" + std::string(members) + R"("look":)" + look() + "}";
}

std::string map_outcome(const std::string& text) {
  const auto content = json::parse_content(text);
  if (!content) return "parse: " + content.error().text();
  const auto read = read_event_looks(*content);
  return read ? "ok" : read.error().message;
}

TEST(EventLooksReader, ReadsMapsAndRefusesWholly) {
  const std::string keys =
      "one of `follow`, `sub`, `resub`, `gift`, `member`, `bits`, `kicks`, `jewels`, `tip`, `superchat`, `raid`, "
      "`redeem`";
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"{}", "ok"},
      {"[]", "invalid type: sequence, expected a map"},
      {R"({"follow":{"variations":[]}})", "ok"},
      {R"({"follow":[[]]})", "ok"},
      {R"({"follow":[]})", "invalid length 0, expected struct EventLooks with 1 element"},
      {R"({"follow":{}})", "missing field `variations`"},
      {R"({"follow":{"variations":[],"variations":[]}})", "duplicate field `variations`"},
      {R"({"follow":{"variations":null}})", "invalid type: null, expected a sequence"},
      {R"({"follow":3})", "invalid type: integer `3`, expected struct EventLooks"},
      {R"({"host":{"variations":[]}})", "unknown variant `host`, expected " + keys},
      {R"({"Follow":{"variations":[]}})", "unknown variant `Follow`, expected " + keys},
      {R"({"tip":{"variations":[)" + variation_object("") + R"(]}})", "ok"},
      {R"({"tip":{"variations":[)" + variation_object(R"("priority":2147483648,)") + R"(]}})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"tip":{"variations":[)" + variation_object(R"("priority":1.0,)") + R"(]}})",
       "invalid type: floating point `1.0`, expected i32"},
      {R"({"tip":{"variations":[{"id":"a","look":)" + look() + "}]}}", "missing field `name`"},
      {R"({"tip":{"variations":[{"name":"A"}]}})", "missing field `id`"},
      {R"({"tip":{"variations":[{"id":"a","name":"A"}]}})", "missing field `look`"},
      {R"({"tip":{"variations":[["a","A",null]]}})",
       "invalid length 4, expected struct DesignVariation with 5 elements"},
      {R"({"tip":{"variations":["a"]}})", "invalid type: string \"a\", expected struct DesignVariation"},
  };
  for (const Case& c : cases) EXPECT_EQ(map_outcome(c.text), c.expected) << c.text;
}

TEST(EventLooksReader, KeepsKeyOrderAndTheLastRepeat) {
  const std::string text = R"({"raid":{"variations":[]},"tip":{"variations":[)" + variation_object("") +
                           R"(]},"follow":{"variations":[]},"tip":{"variations":[]}})";
  const auto map = read_event_looks(json::parse_content(text).value());
  ASSERT_TRUE(map.has_value()) << map.error().message;
  ASSERT_EQ(map->size(), 3u);
  EXPECT_EQ(map->begin()->first, EventKey::Follow);
  EXPECT_EQ(std::prev(map->end())->first, EventKey::Raid);
  EXPECT_TRUE(map->at(EventKey::Tip).variations.empty());
}

TEST(EventLooksReader, ReadsBothVariationForms) {
  const auto from_object =
      read_design_variations(json::parse_content("[" + variation_object(R"("priority":-3,)") + "]").value());
  const auto from_array = read_design_variations(json::parse_content(R"([["a","A",null,-3,)" + look() + "]]").value());
  ASSERT_TRUE(from_object.has_value()) << from_object.error().message;
  ASSERT_TRUE(from_array.has_value()) << from_array.error().message;
  EXPECT_EQ(*from_object, *from_array);
  EXPECT_EQ(from_object->at(0).priority, -3);
  EXPECT_FALSE(from_object->at(0).condition.has_value());

  const auto bad_condition = read_design_variations(
      json::parse_content("[" + variation_object(R"("condition":{"type":"raid"},)") + "]").value());
  ASSERT_FALSE(bad_condition.has_value());
  EXPECT_TRUE(bad_condition.error().message.starts_with("unknown variant `raid`")) << bad_condition.error().message;
  EXPECT_EQ(read_design_variations(json::parse_content("{}").value()).error().message,
            "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace qv::designs
