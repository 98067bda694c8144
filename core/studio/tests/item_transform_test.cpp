// The item transform: written as a sorted value, read from values and request text in
// object and array form, and the name tables around it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/item_transform.hpp"
#include "qv/json/parse.hpp"

namespace qv::studio {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;
using qv::testkit::value_text;

constexpr const char* kRequired =
    R"("x":12,"y":2.5,"rotation":0,"scale_x":1,"scale_y":1,"alignment":5,"bounds":"fit","bounds_alignment":0,)"
    R"("bounds_width":1920,"bounds_height":1080,"crop_left":0,"crop_top":0,"crop_right":0,"crop_bottom":0)";

std::string object(const std::string& extra) { return "{" + std::string(kRequired) + extra + "}"; }

TEST(ItemTransform, WritesEveryMemberSorted) {
  ItemTransform t;
  t.x = 12.3F;
  t.bounds = "fill";
  t.crop_left = -4;
  t.width = 640;
  t.rotation = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(value_text(t),
            R"({"alignment":0,"bounds":"fill","bounds_alignment":0,"bounds_height":0.0,"bounds_width":0.0,)"
            R"("crop_bottom":0,"crop_left":-4,"crop_right":0,"crop_top":0,"height":0,"rotation":null,)"
            R"("scale_x":1.0,"scale_y":1.0,"width":640,"x":12.300000190734863,"y":0.0})");
  // The null a NaN became doesn't read back: floats refuse null.
  EXPECT_EQ(value_outcome<ItemTransform>(json::write_compact(t.serialize())),
            "invalid type: null, expected f32");
}

TEST(ItemTransform, ReadsObjectsAndArrays) {
  const std::pair<std::string, std::string> cases[] = {
      {object(""), "ok"},
      {object(R"(,"locked":true,"name":{"a":[1]},"width":3,"height":4)"), "ok"},
      {object(R"(,"bounds":"sideways")"), "ok"},
      {R"({"y":0})", "missing field `x`"},
      {object(R"(,"width":-1)"), "invalid value: integer `-1`, expected u32"},
      {object(R"(,"width":4294967296)"), "invalid value: integer `4294967296`, expected u32"},
      {object(R"(,"height":1.5)"), "invalid type: floating point `1.5`, expected u32"},
      {R"({"x":"1"})", "invalid type: string \"1\", expected f32"},
      {R"([1,2,3,1,1,0,"none",0,0,0,0,0,0,0])", "ok"},
      {R"([1,2,3,1,1,0,"none",0,0,0,0,0,0,0,7,8])", "ok"},
      {R"([1,2,3,1,1,0,"none",0,0,0,0,0,0])", "invalid length 13, expected struct ItemTransform with 16 elements"},
      {"[]", "invalid length 0, expected struct ItemTransform with 16 elements"},
      {R"([1,2,3,1,1,0,"none",0,0,0,0,0,0,0,7,8,9])", "invalid length 17, expected fewer elements in array"},
      {R"([1,2,3,1,1,0,7,0,0,0,0,0,0,0])", "invalid type: integer `7`, expected a string"},
      {R"([1,2,3,1,1,0,"none",0,0,0,2147483648,0,0,0])",
       "invalid value: integer `2147483648`, expected i32"},
      {R"([1,2,3,1,1,0,"none",0,0,0,-2147483648,0,0,0])", "ok"},
      {"null", "invalid type: null, expected struct ItemTransform"},
      {"\"x\"", "invalid type: string \"x\", expected struct ItemTransform"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(value_outcome<ItemTransform>(input), outcome) << input;

  auto v = json::parse(object(""));
  ASSERT_TRUE(v);
  auto t = json::read_value<ItemTransform>(*v);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->x, 12.0F);
  EXPECT_EQ(t->width, 0u);
  EXPECT_EQ(t->height, 0u);
  EXPECT_EQ(t->alignment, 5u);
}

TEST(ItemTransform, RequestTextCarriesPositions) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"crop_left":1.5})", "crop_left: invalid type: floating point `1.5`, expected i32 at line 1 column 16"},
      {R"({"alignment":-1})", "alignment: invalid value: integer `-1`, expected u32 at line 1 column 15"},
      {object(R"(,"x":1)"), "duplicate field `x` at line 1 column 205"},
      {R"([1,2,3,1,1,0,"none",0,0,0,0,0,0,0,7,8,9])", "trailing characters at line 1 column 39"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(text_outcome<ItemTransform>(input), outcome) << input;
}

TEST(ItemTransform, KeysAndStoredBoundsKinds) {
  const std::pair<const char*, std::optional<std::size_t>> keys[] = {
      {"x", 0}, {"scale_y", 4}, {"bounds", 6}, {"bounds_alignment", 7}, {"crop_bottom", 13}, {"height", 15},
      {"X", std::nullopt}, {"locked", std::nullopt}, {"", std::nullopt}, {"bounds_alignmentx", std::nullopt},
  };
  for (const auto& [key, index] : keys) EXPECT_EQ(item_transform_field(key), index) << key;

  const std::pair<const char*, const char*> stored[] = {
      {"0", "none"}, {"1", "stretch"}, {"2", "fit"}, {"3", "fill"}, {"4", "width"}, {"5", "height"},
      {"6", "max"},  {"7", "max"},     {"99999999999", "max"},     {"-1", "none"}, {"2.5", "none"},
      {"2.0", "fit"}, {"\"fit\"", "none"}, {"null", "none"},
  };
  for (const auto& [text, name] : stored) {
    auto v = json::parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(bounds_name(&*v), name) << text;
  }
  EXPECT_EQ(bounds_name(nullptr), "none");
}

}  // namespace
}  // namespace qv::studio
