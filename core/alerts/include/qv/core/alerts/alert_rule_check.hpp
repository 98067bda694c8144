#pragma once
// The checks every stored alert rule passes: its event types, its number of looks, a
// default look, and each look's limits (volume, duration, weight, timings, HTML size,
// CSS, custom fields, title and body tokens, custom HTML). Each answers the first
// problem only and changes nothing. Pure functions; any thread.
#include <optional>
#include <string_view>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/alerts/alert_rule_error.hpp"
#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/core/alerts/variation.hpp"

namespace qv::alerts {

inline constexpr std::uint32_t kMaxAnimEdgeMs = 3000;
inline constexpr std::uint32_t kMaxTextDelayMs = 10000;

[[nodiscard]] std::optional<AlertRuleError> check_alert_rule(const AlertRule& rule);

// The same check under the name the rule editor's import path uses.
[[nodiscard]] std::optional<AlertRuleError> check_event_kinds(const AlertRule& rule);

[[nodiscard]] std::optional<AlertRuleError> check_variation(const Variation& variation);

// The template parses and every placeholder names a known token.
[[nodiscard]] std::optional<AlertRuleError> check_template_tokens(std::string_view variation_name,
                                                                  std::string_view template_text,
                                                                  const FieldKeys& field_keys);

}  // namespace qv::alerts
