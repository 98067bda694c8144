#pragma once
// CustomField: one setting that a variation's custom HTML alert declares. The markup
// refers to it as `{key}`, and the variation keeps the chosen value under the same key in
// `field_values`. The reader does not tie `default`, `min`, `max` or `options` to the type.
// Plain value; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::alerts {

enum class CustomFieldType { Text, Number, Color, Toggle, Select };
QV_JSON_ENUM(CustomFieldType, "text", "number", "color", "toggle", "select")

// Exact, case-sensitive; otherwise the "unknown variant" text listing the five names.
[[nodiscard]] Result<CustomFieldType, std::string> custom_field_type_from_name(std::string_view name);

struct CustomField {
  std::string key;
  std::string label;
  CustomFieldType type = CustomFieldType::Text;
  // Any JSON value, null included; absent reads as null.
  json::Value default_value;
  std::optional<double> min;
  std::optional<double> max;
  std::vector<std::string> options;

  bool operator==(const CustomField&) const = default;
};
QV_JSON_RECORD(CustomField,
               field("key", &Self::key),
               field("label", &Self::label),
               field("type", &Self::type),
               field("default", &Self::default_value, defaulted),
               field("min", &Self::min, defaulted, omit_if_none),
               field("max", &Self::max, defaulted, omit_if_none),
               field("options", &Self::options, defaulted, omit_if_empty))

}  // namespace qv::alerts
