#include "qv/core/alerts/custom_field_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::alerts {
namespace {

constexpr std::string_view kReservedKeys[] = {"__proto__", "prototype", "constructor"};

AlertRuleError field_error(std::string_view variation, std::string message) {
  return AlertRuleError{AlertRuleError::Kind::CustomField, std::string(variation), std::move(message)};
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool is_colour_value(std::string_view s) {
  if (s == "transparent") return true;
  if (!s.starts_with('#')) return false;
  const std::string_view hex = s.substr(1);
  const std::size_t n = hex.size();
  return (n == 3 || n == 4 || n == 6 || n == 8) && std::all_of(hex.begin(), hex.end(), is_hex);
}

bool is_valid_key(std::string_view key) {
  if (key.empty() || key.size() > kMaxFieldKeyBytes) return false;
  if (key[0] < 'a' || key[0] > 'z') return false;
  const bool chars_ok = std::all_of(
      key.begin(), key.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
  if (!chars_ok) return false;
  if (std::find(kBuiltinTokens.begin(), kBuiltinTokens.end(), key) != kBuiltinTokens.end()) return false;
  return std::find(std::begin(kReservedKeys), std::end(kReservedKeys), key) == std::end(kReservedKeys);
}

std::size_t trimmed_chars(std::string_view s) { return char_count(trim_unicode_ws(s)); }

std::optional<AlertRuleError> check_definition(std::string_view variation, const CustomField& f) {
  const std::string field = "field '" + f.key + "': ";
  const std::size_t label = trimmed_chars(f.label);
  if (label < 1 || label > kMaxFieldLabelChars) {
    return field_error(variation, field + "label must be 1 to " + std::to_string(kMaxFieldLabelChars) + " characters");
  }
  if (f.type == CustomFieldType::Select) {
    if (f.options.empty() || f.options.size() > kMaxSelectOptions) {
      return field_error(variation,
                         field + "select fields need 1 to " + std::to_string(kMaxSelectOptions) + " options");
    }
    for (std::size_t i = 0; i < f.options.size(); ++i) {
      const std::size_t chars = trimmed_chars(f.options[i]);
      const bool repeated = std::find(f.options.begin(), f.options.begin() + static_cast<std::ptrdiff_t>(i),
                                      f.options[i]) != f.options.begin() + static_cast<std::ptrdiff_t>(i);
      if (chars < 1 || chars > kMaxFieldLabelChars || repeated) {
        return field_error(variation, field + "select options must be unique and 1 to " +
                                          std::to_string(kMaxFieldLabelChars) + " chars");
      }
    }
  }
  if (f.type == CustomFieldType::Number) {
    if ((f.min && !std::isfinite(*f.min)) || (f.max && !std::isfinite(*f.max))) {
      return field_error(variation, field + "min and max must be finite numbers");
    }
    if (f.min && f.max && *f.min > *f.max) return field_error(variation, field + "min cannot exceed max");
  }
  return check_field_value(variation, f, f.default_value);
}

}  // namespace

std::string shortest_number_text(double x) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

std::optional<AlertRuleError> check_field_value(std::string_view variation, const CustomField& f,
                                                const json::Value& value) {
  const std::string field = "field '" + f.key + "': ";
  switch (f.type) {
    case CustomFieldType::Text: {
      const std::string* s = value.as_string();
      if (s == nullptr) return field_error(variation, field + "expected text");
      if (char_count(*s) > kMaxFieldTextChars) {
        return field_error(variation,
                           field + "text can be up to " + std::to_string(kMaxFieldTextChars) + " characters");
      }
      return std::nullopt;
    }
    case CustomFieldType::Number: {
      const double x = value.number_or_zero();
      if (!value.is_number() || !std::isfinite(x)) return field_error(variation, field + "expected a finite number");
      if (f.min && x < *f.min)
        return field_error(variation, field + "value must be at least " + shortest_number_text(*f.min));
      if (f.max && x > *f.max)
        return field_error(variation, field + "value must be at most " + shortest_number_text(*f.max));
      return std::nullopt;
    }
    case CustomFieldType::Color: {
      const std::string* s = value.as_string();
      if (s == nullptr) return field_error(variation, field + "expected a colour string");
      if (!is_colour_value(*s)) return field_error(variation, field + "use #rrggbb or transparent");
      return std::nullopt;
    }
    case CustomFieldType::Toggle:
      if (value.as_bool() == nullptr) return field_error(variation, field + "expected true or false");
      return std::nullopt;
    case CustomFieldType::Select: {
      const std::string* s = value.as_string();
      if (s == nullptr) return field_error(variation, field + "expected one of the select options");
      if (std::find(f.options.begin(), f.options.end(), *s) == f.options.end()) {
        return field_error(variation, field + "'" + *s + "' isn't one of its options");
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

Result<FieldKeys, AlertRuleError> check_custom_fields(std::string_view variation,
                                                      const std::vector<CustomField>& fields,
                                                      const json::Object& field_values) {
  if (fields.size() > kMaxCustomFields) {
    return fail(field_error(variation, "can have at most " + std::to_string(kMaxCustomFields) + " custom fields"));
  }
  std::map<std::string, const CustomField*, std::less<>> by_key;
  for (const CustomField& f : fields) {
    if (!is_valid_key(f.key)) {
      return fail(field_error(variation,
                              "field key '" + f.key + "' must start with a lowercase letter, use a-z/0-9/_ (up to " +
                                  std::to_string(kMaxFieldKeyBytes) + " chars), and not collide with built-in tokens"));
    }
    if (by_key.contains(f.key)) return fail(field_error(variation, "duplicate custom field key '" + f.key + "'"));
    by_key.emplace(f.key, &f);
    if (auto e = check_definition(variation, f)) return fail(std::move(*e));
  }
  for (const auto& [key, value] : field_values) {
    const auto it = by_key.find(key);
    if (it == by_key.end()) return fail(field_error(variation, "unknown custom field value '" + key + "'"));
    if (auto e = check_field_value(variation, *it->second, value)) return fail(std::move(*e));
  }
  FieldKeys keys;
  for (const auto& entry : by_key) keys.insert(entry.first);
  return keys;
}

}  // namespace qv::alerts
