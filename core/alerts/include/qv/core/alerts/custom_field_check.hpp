#pragma once
// The check of a variation's custom fields (the settings its custom HTML declares) and
// of their values. Pure functions; any thread.
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/alerts/alert_rule_error.hpp"
#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/core/alerts/custom_field.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::alerts {

inline constexpr std::size_t kMaxCustomFields = 32;
inline constexpr std::size_t kMaxFieldKeyBytes = 40;
inline constexpr std::size_t kMaxFieldLabelChars = 80;
inline constexpr std::size_t kMaxSelectOptions = 20;
inline constexpr std::size_t kMaxFieldTextChars = 500;

// Whether a value suits the field's type (and a number field's bounds).
[[nodiscard]] std::optional<AlertRuleError> check_field_value(std::string_view variation_name, const CustomField& field,
                                                              const json::Value& value);

// The field definitions, their defaults and the stored values; on success the field
// keys, which join the variation's known tokens.
[[nodiscard]] Result<FieldKeys, AlertRuleError> check_custom_fields(std::string_view variation_name,
                                                                    const std::vector<CustomField>& fields,
                                                                    const json::Object& field_values);

// The shortest decimal text of a bound: "0", "1.5", "100".
[[nodiscard]] std::string shortest_number_text(double x);

}  // namespace qv::alerts
