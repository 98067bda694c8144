#include "qv/core/alerts/alert_rule_check.hpp"

#include <algorithm>

#include "qv/core/alerts/alert_html_check.hpp"
#include "qv/core/alerts/alert_match.hpp"
#include "qv/core/alerts/css_check.hpp"
#include "qv/core/alerts/custom_field_check.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/text/utf8.hpp"

namespace qv::alerts {
namespace {

AlertRuleError timing(const Variation& v, std::string text) {
  return AlertRuleError{AlertRuleError::Kind::Timing, v.name, std::move(text)};
}

AlertRuleError plain(AlertRuleError::Kind kind, const Variation& v) { return AlertRuleError{kind, v.name, {}}; }

}  // namespace

std::optional<AlertRuleError> check_alert_rule(const AlertRule& rule) {
  using K = AlertRuleError::Kind;
  if (rule.kinds.empty()) return AlertRuleError{K::NoEventType, {}, {}};
  for (const std::string& kind : rule.kinds) {
    if (alert_kind_platforms(kind).empty()) return AlertRuleError{K::UnknownEventType, {}, kind};
  }
  if (rule.variations.size() > kMaxRuleLooks) return AlertRuleError{K::TooManyLooks, {}, {}};
  const bool has_default =
      std::any_of(rule.variations.begin(), rule.variations.end(), [](const Variation& v) { return !v.condition; });
  if (!has_default) return AlertRuleError{K::NoDefaultLook, {}, {}};
  for (const Variation& v : rule.variations) {
    if (auto e = check_variation(v)) return e;
  }
  return std::nullopt;
}

std::optional<AlertRuleError> check_event_kinds(const AlertRule& rule) { return check_alert_rule(rule); }

std::optional<AlertRuleError> check_variation(const Variation& v) {
  using K = AlertRuleError::Kind;
  if (v.volume > 100) return plain(K::Volume, v);
  if (v.duration_ms < 1000 || v.duration_ms > 60000) return plain(K::Duration, v);
  if (v.weight > 1000) return plain(K::Weight, v);
  const std::string edge = std::to_string(kMaxAnimEdgeMs);
  if (v.anim.in_ms > kMaxAnimEdgeMs) return timing(v, "entrance timing must be 0 to " + edge + " ms");
  if (v.anim.out_ms > kMaxAnimEdgeMs) return timing(v, "exit timing must be 0 to " + edge + " ms");
  if (v.anim.text_delay_ms > kMaxTextDelayMs) {
    return timing(v, "text delay must be 0 to " + std::to_string(kMaxTextDelayMs) + " ms");
  }
  if (v.anim.in_ms + v.anim.out_ms >= v.duration_ms) {
    return timing(v, "entrance plus exit must be shorter than total alert duration");
  }
  if (v.anim.text_delay_ms >= v.duration_ms) return timing(v, "text effect delay must start before the alert ends");
  if (v.html.size() > 4 * kMaxCustomHtmlChars || char_count(v.html) > kMaxCustomHtmlChars) {
    return plain(K::HtmlTooLong, v);
  }
  if (auto m = check_css("variation '" + v.name + "'.css", v.css)) return AlertRuleError{K::Css, v.name, std::move(*m)};
  auto keys = check_custom_fields(v.name, v.fields, v.field_values);
  if (!keys) return std::move(keys.error());
  if (auto e = check_template_tokens(v.name, v.title, *keys)) return e;
  if (auto e = check_template_tokens(v.name, v.body, *keys)) return e;
  return check_alert_html(v.name, v.html, *keys);
}

std::optional<AlertRuleError> check_template_tokens(std::string_view variation_name, std::string_view template_text,
                                                    const FieldKeys& field_keys) {
  auto parsed = templates::parse_template(template_text);
  if (!parsed) {
    return AlertRuleError{AlertRuleError::Kind::Template, std::string(variation_name), parsed.error().message()};
  }
  for (const std::string& name : templates::template_names(*parsed)) {
    if (!is_known_token(name, field_keys)) {
      return AlertRuleError{AlertRuleError::Kind::UnknownToken, std::string(variation_name), name};
    }
  }
  return std::nullopt;
}

}  // namespace qv::alerts
