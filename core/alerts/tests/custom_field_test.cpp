// Custom alert fields: defaults, bounds and options, the type names, and the writer's
// omissions in text and value form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/core/alerts/custom_field.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

const std::string kTypes = "one of `text`, `number`, `color`, `toggle`, `select`";

TEST(CustomField, ReadsAndRefuses) {
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, R"({"key":"k","label":"L","type":"number"})", "ok"},
      {From::Value, R"({"key":"k","label":"L","type":{"number":null}})", "ok"},
      {From::Text, R"({"key":"k","label":"L","type":"Number"})", "type: unknown variant `Number`, expected " + kTypes},
      {From::Text, R"({"key":"k","label":"L","type":"colour"})", "type: unknown variant `colour`, expected " + kTypes},
      {From::Text, R"({"label":"L","type":"text"})", "missing field `key`"},
      {From::Text, R"({"key":"k","type":"text"})", "missing field `label`"},
      {From::Text, R"({"key":"k","label":"L"})", "missing field `type`"},
      {From::Text, R"({"key":"k","key":"k","label":"L","type":"text"})", "duplicate field `key`"},
      {From::Text, R"({"key":"k","label":"L","type":"text","min":"1"})", "min: invalid type: string \"1\", expected f64"},
      {From::Text, R"({"key":"k","label":"L","type":"select","options":null})",
       "options: invalid type: null, expected a sequence"},
      {From::Text, R"({"key":"k","label":"L","type":"select","options":["a",1]})",
       "options[1]: invalid type: integer `1`, expected a string"},
      {From::Text, R"("k")", "invalid type: string \"k\", expected struct CustomField"},
      {From::Text, R"(["k","L"])", "invalid length 2, expected struct CustomField with 7 elements"},
      {From::Text, R"(["k","L","toggle"])", "ok"},
      {From::Text, R"(["k","L","toggle",true,null,null,[],1])", "trailing characters"},
      {From::Value, R"(["k","L","toggle",true,null,null,[],1])", "invalid length 8, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<CustomField>(c.from, c.input), c.outcome) << c.input;
  }
  EXPECT_EQ(read_as<std::vector<CustomField>>(From::Text, "null"), "invalid type: null, expected a sequence");
  EXPECT_EQ(read_as<std::vector<CustomField>>(From::Value, "{}"), "invalid type: map, expected a sequence");
}

TEST(CustomField, TypeNamesMatchExactly) {
  EXPECT_EQ(custom_field_type_from_name("select"), CustomFieldType::Select);
  EXPECT_EQ(custom_field_type_from_name("colour").error(), "unknown variant `colour`, expected " + kTypes);
}

TEST(CustomField, WritesOnlyTheBoundsAndOptionsItHolds) {
  struct Case {
    std::string input;
    std::string text;
  };
  const Case cases[] = {
      {R"({"key":"k","label":"L","type":"number"})", R"({"key":"k","label":"L","type":"number","default":null})"},
      {R"({"key":"k","label":"L","type":"number","min":null,"max":null,"options":[]})",
       R"({"key":"k","label":"L","type":"number","default":null})"},
      {R"({"key":"k","label":"L","type":"number","min":5,"default":12})",
       R"({"key":"k","label":"L","type":"number","default":12,"min":5.0})"},
      {R"({"options":["Option A","Option B"],"key":"s","label":"S","type":"select","max":2.5,"min":0,"default":"Option A"})",
       R"({"key":"s","label":"S","type":"select","default":"Option A","min":0.0,"max":2.5,"options":["Option A","Option B"]})"},
      {R"({"key":"t","label":"T","type":"toggle","default":true,"extra":1})",
       R"({"key":"t","label":"T","type":"toggle","default":true})"},
      {R"({"key":"c","label":"C","type":"color","default":{"b":[1,null],"a":"#ff0000"}})",
       R"({"key":"c","label":"C","type":"color","default":{"a":"#ff0000","b":[1,null]}})"},
  };
  for (const auto& c : cases) {
    const auto field = read_ok<CustomField>(c.input);
    EXPECT_EQ(json::write_text(field), c.text);
    QV_EXPECT_JSON_EQ(json::write_compact(json::to_value(field)), c.text);
    EXPECT_EQ(read_ok<CustomField>(c.text), field);
  }
  const auto bounded = read_ok<CustomField>(R"({"key":"k","label":"L","type":"number","min":3})");
  EXPECT_EQ(bounded.min, 3.0);
  EXPECT_FALSE(bounded.max);
  EXPECT_EQ(json::write_compact(json::to_value(bounded)), R"({"default":null,"key":"k","label":"L","min":3.0,"type":"number"})");
}

}  // namespace
}  // namespace qv::alerts
