#include "qv/core/overlays/label_options.hpp"

#include <algorithm>
#include <span>

#include "qv/core/labels/time_zone.hpp"
#include "qv/core/overlays/field_checks.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/json/read.hpp"
#include "qv/text/utf8.hpp"
#include "text_names.hpp"

namespace qv::overlays {
namespace {

using detail::join;

using Message = Result<void, std::string>;

// The typed read of the options other than `source`, with their defaults.
struct LabelFields {
  std::string template_text = "{value}";
  std::string theme = "molten";
  std::optional<std::string> timezone;
  std::int32_t timezone_offset_min = 0;
  std::uint32_t train_window_s = 120;
  std::uint32_t train_step_s = 15;
  std::uint32_t train_max_s = 300;
  std::uint32_t train_threshold = 3;
  std::optional<looks::TextEffect> text_anim;
  std::optional<looks::TextLoop> text_loop;
};
QV_JSON_RECORD_NAMED(LabelFields, "LabelOptions", field("template", &Self::template_text, defaulted),
                     field("theme", &Self::theme, defaulted), field("timezone", &Self::timezone, defaulted),
                     field("timezone_offset_min", &Self::timezone_offset_min, defaulted),
                     field("train_window_s", &Self::train_window_s, defaulted),
                     field("train_step_s", &Self::train_step_s, defaulted),
                     field("train_max_s", &Self::train_max_s, defaulted),
                     field("train_threshold", &Self::train_threshold, defaulted),
                     field("text_anim", &Self::text_anim, defaulted), field("text_loop", &Self::text_loop, defaulted))

Message bad(std::string text) { return fail(std::move(text)); }

const json::Value* raw(const json::Object& o, std::string_view key) {
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &it->second;
}

Message check_name(const json::Object& o, std::string_view key, std::span<const std::string_view> names) {
  const json::Value* v = raw(o, key);
  if (v == nullptr || v->is_null()) return {};
  const std::string path = "config." + std::string(key);
  const std::string* s = v->as_string();
  if (s == nullptr) return bad(path + ": must be text.");
  if (std::find(names.begin(), names.end(), *s) != names.end()) return {};
  return bad(path + ": " + quote_cut(*s) + " isn't one of " + join(names) + ".");
}

bool is_theme_id(const std::string& t) {
  if (t.empty() || t.size() > 40) return false;
  return std::all_of(t.begin(), t.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// The members looked at as raw JSON before the typed read, so their words win.
Message check_raw(const json::Object& o) {
  const json::Value* source = raw(o, "source");
  const std::string* name = source == nullptr ? nullptr : source->as_string();
  if (name == nullptr) return bad("config.source: pick a label source.");
  if (!labels::parse_label_source(*name)) return bad("config.source: unknown label source '" + *name + "'.");

  if (const json::Value* t = raw(o, "template")) {
    const std::string* text = t->as_string();
    if (text == nullptr) return bad("config.template: must be text.");
    if (char_count(*text) > 240) return bad("config.template: can be up to 240 characters.");
    const auto parsed = templates::parse_template(*text);
    if (!parsed) return bad("config.template: " + parsed.error().message() + ".");
  }
  if (const json::Value* t = raw(o, "theme")) {
    const std::string* theme = t->as_string();
    if (theme == nullptr) return bad("config.theme: must be text.");
    if (!is_theme_id(*theme)) return bad("config.theme: use a valid theme id.");
  }
  QV_TRY(check_name(o, "text_anim", detail::kTextAnims));
  return check_name(o, "text_loop", detail::kTextLoops);
}

}  // namespace

Result<LabelOptions, std::string> check_label_config(const json::Value& config) {
  const json::Object* o = config.as_object();
  if (o == nullptr) return fail(std::string("config: must be an object."));
  QV_TRY(check_raw(*o));

  auto read = json::read_value<LabelFields>(config);
  if (!read) return fail("config: invalid label options (" + read.error().text() + ").");
  LabelFields& f = *read;
  LabelOptions options{*labels::parse_label_source(*config.find("source")->as_string()),
                       std::move(f.template_text),
                       std::move(f.theme),
                       std::move(f.timezone),
                       f.timezone_offset_min,
                       f.train_window_s,
                       f.train_step_s,
                       f.train_max_s,
                       f.train_threshold,
                       f.text_anim,
                       f.text_loop};

  if (options.timezone && !labels::is_supported_timezone(*options.timezone)) {
    return fail("config.timezone: unsupported timezone '" + *options.timezone + "'.");
  }
  if (options.timezone_offset_min < -720 || options.timezone_offset_min > 840) {
    return fail(std::string("config.timezone_offset_min: must be -720 to 840 minutes."));
  }
  if (options.train_window_s < 10 || options.train_window_s > 3600) {
    return fail(std::string("config.train_window_s: must be 10 to 3600 seconds."));
  }
  if (options.train_step_s < 1 || options.train_step_s > 600) {
    return fail(std::string("config.train_step_s: must be 1 to 600 seconds."));
  }
  if (options.train_max_s < 10 || options.train_max_s > 7200) {
    return fail(std::string("config.train_max_s: must be 10 to 7200 seconds."));
  }
  if (options.train_max_s < options.train_window_s) {
    return fail(std::string("config.train_max_s: must be at least train_window_s."));
  }
  if (options.train_threshold < 1 || options.train_threshold > 50) {
    return fail(std::string("config.train_threshold: must be 1 to 50 events."));
  }
  return options;
}

}  // namespace qv::overlays
