#include "qv/core/alerts/build_rendered_alert.hpp"

#include <algorithm>

#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/json/read.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::alerts {
namespace {

std::string value_text(const json::Value& v) {
  if (const std::string* s = v.as_string()) return *s;
  if (const bool* b = v.as_bool()) return *b ? "true" : "false";
  if (v.is_number()) return json::write_text(v);
  return {};
}

}  // namespace

RenderedAlert build_rendered_alert(std::string alert_id, const AlertRule& rule, const Variation& variation,
                                   const Event& event) {
  const TokenMap tokens = event_tokens(event);

  json::Object field_values;
  for (const CustomField& f : variation.fields) {
    const auto stored = variation.field_values.find(f.key);
    field_values.insert_or_assign(f.key, stored != variation.field_values.end() ? stored->second : f.default_value);
  }

  TokenMap text_tokens = tokens;
  for (const auto& [key, value] : field_values) text_tokens.emplace(key, value_text(value));

  RenderedAlert a;
  a.alert_id = std::move(alert_id);
  a.event_id = event.id;
  a.rule_id = rule.id;
  a.variation_id = variation.id;
  a.kind = std::string(event_type_name(event_type(event.kind)));
  a.platform = event.platform;
  a.title = render_alert_template(variation.title, text_tokens);
  a.body = render_alert_template(variation.body, text_tokens);
  if (variation.tts && !trim_unicode_ws(a.body).empty()) a.tts_text = a.body;
  a.image = variation.image;
  a.sound = variation.sound;
  a.volume = std::min<std::uint8_t>(variation.volume, 100);
  a.duration_ms = std::clamp<std::uint32_t>(variation.duration_ms, 1000, 60000);
  a.layout = variation.layout;
  a.css = variation.css;
  a.test = event.origin == EventOrigin::Test;
  a.anim = variation.anim;
  if (variation.custom_enabled) {
    CustomAlertRender custom;
    custom.html = variation.html;
    custom.css = variation.css;
    custom.fields = std::move(field_values);
    for (const auto& [key, text] : tokens)
      custom.vars.emplace(key, std::string(truncate_chars(text, kCustomVarMaxChars)));
    a.custom = std::move(custom);
  }
  return a;
}

}  // namespace qv::alerts
