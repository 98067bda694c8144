// Custom fields of a variation: definitions, defaults and stored values.
#include "qv/core/alerts/custom_field_check.hpp"

#include <gtest/gtest.h>

#include "qv/json/parse.hpp"

namespace qv::alerts {
namespace {

CustomField field(std::string key, CustomFieldType type, json::Value def, std::vector<std::string> options = {},
                  std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt) {
  return CustomField{std::move(key), "Label", type, std::move(def), min, max, std::move(options)};
}

std::string outcome(const std::vector<CustomField>& fields, const json::Object& values = {}) {
  auto r = check_custom_fields("V", fields, values);
  return r ? "ok" : r.error().message();
}

TEST(CustomFieldCheck, Definitions) {
  using T = CustomFieldType;
  const std::string keymsg =
      "' must start with a lowercase letter, use a-z/0-9/_ (up to 40 chars), and not collide "
      "with built-in tokens";
  std::vector<CustomField> thirty_two;
  for (int i = 0; i < 32; ++i) thirty_two.push_back(field("f" + std::to_string(i), T::Toggle, true));
  std::vector<CustomField> thirty_three = thirty_two;
  thirty_three.push_back(field("Bad-Key", T::Toggle, true));
  CustomField blank_label = field("a", T::Toggle, true);
  blank_label.label = "   ";
  CustomField long_label = field("a", T::Toggle, true);
  long_label.label = std::string(80, 'x');
  CustomField too_long_label = field("a", T::Toggle, true);
  too_long_label.label = std::string(81, 'x');
  std::vector<std::string> twenty_one;
  for (int i = 0; i < 21; ++i) twenty_one.push_back("o" + std::to_string(i));

  struct Case {
    std::vector<CustomField> fields;
    std::string expected;
  };
  const Case cases[] = {
      {thirty_two, "ok"},
      {thirty_three, "variation 'V': can have at most 32 custom fields"},
      {{field("badge_text", T::Text, "x"), field("a1", T::Text, "x")}, "ok"},
      {{field("Badge", T::Text, "x")}, "variation 'V': field key 'Badge" + keymsg},
      {{field("1st", T::Text, "x")}, "variation 'V': field key '1st" + keymsg},
      {{field("my-key", T::Text, "x")}, "variation 'V': field key 'my-key" + keymsg},
      {{field("name", T::Text, "x")}, "variation 'V': field key 'name" + keymsg},
      {{field("message", T::Text, "x")}, "variation 'V': field key 'message" + keymsg},
      {{field("__proto__", T::Text, "x")}, "variation 'V': field key '__proto__" + keymsg},
      {{field("constructor", T::Text, "x")}, "variation 'V': field key 'constructor" + keymsg},
      {{field(std::string(40, 'k'), T::Text, "x")}, "ok"},
      {{field(std::string(41, 'k'), T::Text, "x")}, "variation 'V': field key '" + std::string(41, 'k') + keymsg},
      {{field("a", T::Text, "x"), field("a", T::Toggle, true)}, "variation 'V': duplicate custom field key 'a'"},
      {{blank_label}, "variation 'V': field 'a': label must be 1 to 80 characters"},
      {{long_label}, "ok"},
      {{too_long_label}, "variation 'V': field 'a': label must be 1 to 80 characters"},
      {{field("s", T::Select, "a", {})}, "variation 'V': field 's': select fields need 1 to 20 options"},
      {{field("s", T::Select, "o0", twenty_one)}, "variation 'V': field 's': select fields need 1 to 20 options"},
      {{field("s", T::Select, "a", {"a", "a"})},
       "variation 'V': field 's': select options must be unique and 1 to 80 chars"},
      {{field("s", T::Select, "a", {"a", " "})},
       "variation 'V': field 's': select options must be unique and 1 to 80 chars"},
      {{field("s", T::Select, "a", {"a", " a"})}, "ok"},
      {{field("n", T::Number, 7, {}, 10, 5)}, "variation 'V': field 'n': min cannot exceed max"},
      {{field("n", T::Number, 70, {}, 10)}, "ok"},
      {{field("n", T::Number, 7, {}, std::numeric_limits<double>::infinity())},
       "variation 'V': field 'n': min and max must be finite numbers"},
      {{field("n", T::Number, 5, {}, 10)}, "variation 'V': field 'n': value must be at least 10"},
      {{field("t", T::Text, json::Value())}, "variation 'V': field 't': expected text"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.fields), c.expected) << c.expected;
}

TEST(CustomFieldCheck, Values) {
  using T = CustomFieldType;
  const CustomField text = field("t", T::Text, "");
  const CustomField number = field("n", T::Number, 10, {}, 1.5, 100);
  const CustomField colour = field("c", T::Color, "#fff");
  const CustomField toggle = field("b", T::Toggle, false);
  const CustomField select = field("s", T::Select, "Big", {"Big", "Small"});
  struct Case {
    const CustomField& f;
    json::Value value;
    std::string expected;
  };
  const Case cases[] = {
      {text, std::string(500, 'x'), ""},
      {text, std::string(501, 'x'), "variation 'V': field 't': text can be up to 500 characters"},
      {text, 5, "variation 'V': field 't': expected text"},
      {number, 2.5, ""},
      {number, 1, "variation 'V': field 'n': value must be at least 1.5"},
      {number, 101, "variation 'V': field 'n': value must be at most 100"},
      {number, "5", "variation 'V': field 'n': expected a finite number"},
      {number, json::Value(), "variation 'V': field 'n': expected a finite number"},
      {colour, "#abc", ""},
      {colour, "#ABCD", ""},
      {colour, "#a1b2c3", ""},
      {colour, "#A1B2C3D4", ""},
      {colour, "transparent", ""},
      {colour, "#abcde", "variation 'V': field 'c': use #rrggbb or transparent"},
      {colour, "#abg", "variation 'V': field 'c': use #rrggbb or transparent"},
      {colour, "Transparent", "variation 'V': field 'c': use #rrggbb or transparent"},
      {colour, "red", "variation 'V': field 'c': use #rrggbb or transparent"},
      {colour, 3, "variation 'V': field 'c': expected a colour string"},
      {toggle, true, ""},
      {toggle, json::Value(json::Array{}), "variation 'V': field 'b': expected true or false"},
      {select, "Big", ""},
      {select, "big", "variation 'V': field 's': 'big' isn't one of its options"},
      {select, json::Value(json::Object{}), "variation 'V': field 's': expected one of the select options"},
  };
  for (const Case& c : cases) {
    const auto e = check_field_value("V", c.f, c.value);
    EXPECT_EQ(e ? e->message() : "", c.expected) << c.expected;
  }
}

TEST(CustomFieldCheck, StoredValuesAndTheKeysReturned) {
  const std::vector<CustomField> fields = {field("size", CustomFieldType::Number, 1, {}, 0, 10),
                                           field("greeting", CustomFieldType::Text, "hi")};
  EXPECT_EQ(outcome(fields, {{"nope", json::Value(true)}}), "variation 'V': unknown custom field value 'nope'");
  EXPECT_EQ(outcome(fields, {{"size", json::Value(11)}}), "variation 'V': field 'size': value must be at most 10");
  const auto keys = check_custom_fields("V", fields, {{"size", json::Value(3)}});
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (FieldKeys{"greeting", "size"}));
}

}  // namespace
}  // namespace qv::alerts
