#include "qv/core/overlays/widget_config.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "qv/core/overlays/field_checks.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "text_names.hpp"

namespace qv::overlays {
namespace {

using detail::join;

using designs::WidgetKind;
using Names = std::span<const std::string_view>;

bool contains(Names names, std::string_view s) { return std::find(names.begin(), names.end(), s) != names.end(); }

// One widget's settings, with the message builders every rule shares.
class Config {
 public:
  explicit Config(const json::Object& o) : o_(o) {}

  // Absent only; an explicit null is a value.
  [[nodiscard]] const json::Value* raw(std::string_view key) const {
    const auto it = o_.find(key);
    return it == o_.end() ? nullptr : &it->second;
  }
  // Absent or null.
  [[nodiscard]] const json::Value* set(std::string_view key) const {
    const json::Value* v = raw(key);
    return v == nullptr || v->is_null() ? nullptr : v;
  }

  [[nodiscard]] static Check bad(std::string_view key, std::string_view sentence) {
    return fail("config." + std::string(key) + ": " + std::string(sentence));
  }

  [[nodiscard]] Check flag(std::string_view key) const {
    const json::Value* v = set(key);
    if (v == nullptr || v->as_bool() != nullptr) return {};
    return bad(key, "must be true or false.");
  }

  [[nodiscard]] Check one_of(std::string_view key, Names allowed) const {
    const json::Value* v = set(key);
    if (v == nullptr) return {};
    const std::string* s = v->as_string();
    if (s == nullptr) return bad(key, "must be text.");
    if (contains(allowed, *s)) return {};
    return bad(key, "choose " + join(allowed) + ".");
  }

  [[nodiscard]] Check several_of(std::string_view key, Names allowed) const {
    const json::Value* v = set(key);
    if (v == nullptr) return {};
    const json::Array* list = v->as_array();
    if (list == nullptr) return bad(key, "must be a list.");
    if (list->empty() || list->size() > allowed.size())
      return bad(key, "choose at least one of " + join(allowed) + ".");
    std::vector<std::string_view> seen;
    for (const json::Value& entry : *list) {
      const std::string* s = entry.as_string();
      if (s == nullptr) return bad(key, "each entry must be text.");
      if (!contains(allowed, *s)) return bad(key, "choose from " + join(allowed) + ".");
      if (contains(seen, *s)) return bad(key, "'" + *s + "' is listed twice.");
      seen.push_back(*s);
    }
    return {};
  }

  [[nodiscard]] Check colour(std::string_view key) const {
    const json::Value* v = set(key);
    if (v == nullptr) return {};
    const std::string* s = v->as_string();
    if (s == nullptr) return bad(key, "must be a hex colour like #eef0f5.");
    if (s->empty() || is_colour(*s)) return {};
    return bad(key, "use a hex colour like #eef0f5 or clear it for the theme default.");
  }

  [[nodiscard]] Check one_line(std::string_view key, std::size_t limit, std::string_view too_long) const {
    const json::Value* v = set(key);
    if (v == nullptr) return {};
    const std::string* s = v->as_string();
    if (s == nullptr) return bad(key, "must be text.");
    if (char_count(*s) > limit || has_control(*s)) return bad(key, too_long);
    return {};
  }

  // A whole number (non-negative integer form) from min to max; `optional` lets null pass.
  [[nodiscard]] Check whole(std::string_view key, std::uint64_t min, std::uint64_t max, std::string_view not_whole,
                            std::string_view out_of_range, bool optional = false) const {
    const json::Value* v = raw(key);
    if (v == nullptr || (optional && v->is_null())) return {};
    const std::uint64_t* n = v->as_u64();
    if (n == nullptr) return bad(key, not_whole);
    if (*n < min || *n > max) return bad(key, out_of_range);
    return {};
  }

  [[nodiscard]] Check number(std::string_view key, double min, double max, std::string_view not_number,
                             std::string_view out_of_range) const {
    const json::Value* v = raw(key);
    if (v == nullptr) return {};
    const double n = v->number_or_zero();
    if (!v->is_number() || !std::isfinite(n)) return bad(key, not_number);
    if (n < min || n > max) return bad(key, out_of_range);
    return {};
  }

 private:
  static bool has_control(std::string_view s) {
    for (std::size_t at = 0; at < s.size();) {
      const DecodedChar ch = decode_char(s, at);
      if (is_control(ch.value)) return true;
      at += ch.size;
    }
    return false;
  }

  const json::Object& o_;
};

constexpr std::string_view kThemes[] = {"molten", "daylight", "arcade", "minimal", "sticker"};
constexpr std::string_view kSections[] = {"followers", "subs", "gifters", "tippers", "raiders", "mods"};
constexpr std::string_view kWallPlatforms[] = {"twitch", "youtube", "kick"};
constexpr std::string_view kPhysics[] = {"bounce", "rain", "fountain"};
constexpr std::string_view kPresets[] = {"followers", "paid_subs", "custom"};
constexpr std::string_view kLooks[] = {"big_number", "compact_pill", "flip", "per_platform"};
constexpr std::string_view kMotions[] = {"roll", "pop", "none"};
constexpr std::string_view kMetrics[] = {"followers", "paid_subs"};

Check theme(const Config& c) {
  const json::Value* v = c.set("theme");
  if (v == nullptr) return {};
  const std::string* s = v->as_string();
  if (s == nullptr) return Config::bad("theme", "must be text.");
  if (contains(kThemes, *s)) return {};
  return Config::bad("theme", "choose molten, daylight, arcade, minimal or sticker.");
}

Check sections(const Config& c) {
  const json::Value* v = c.raw("sections");
  if (v == nullptr) return {};
  const json::Array* list = v->as_array();
  if (list == nullptr) return Config::bad("sections", "must be a list of sections.");
  if (list->empty() || list->size() > 6) return Config::bad("sections", "choose 1 to 6 credits sections.");
  std::vector<std::string_view> seen;
  for (const json::Value& entry : *list) {
    const std::string* s = entry.as_string();
    if (s == nullptr) return Config::bad("sections", "each section must be text.");
    if (!contains(kSections, *s)) return Config::bad("sections", "unknown section '" + *s + "'.");
    if (contains(seen, *s)) return Config::bad("sections", "'" + *s + "' is listed twice.");
    seen.push_back(*s);
  }
  return {};
}

Check end_credits(const Config& c) {
  QV_TRY(c.one_line("title", 80, "keep the heading on one line up to 80 characters."));
  QV_TRY(sections(c));
  QV_TRY(c.number("speed", 20, 300, "scroll speed must be a number from 20 to 300.",
                  "scroll speed must be between 20 and 300."));
  if (const json::Value* font = c.set("font")) {
    const std::string* s = font->as_string();
    if (s == nullptr) return Config::bad("font", "must be a font name.");
    if (!is_plain_name(*s)) return Config::bad("font", "choose one of the built-in fonts or \"system\".");
  }
  QV_TRY(c.colour("text_color"));
  QV_TRY(c.colour("accent_color"));
  QV_TRY(c.colour("background"));
  return c.flag("loop");
}

Check wall_platforms(const Config& c) {
  const json::Value* v = c.raw("platforms");
  if (v == nullptr) return {};
  const json::Array* list = v->as_array();
  if (list == nullptr) return Config::bad("platforms", "must be a list of platforms.");
  if (list->size() > 3) return Config::bad("platforms", "choose from twitch, youtube and kick.");
  std::vector<std::string_view> seen;
  for (const json::Value& entry : *list) {
    const std::string* s = entry.as_string();
    if (s == nullptr) return Config::bad("platforms", "each platform must be text.");
    if (!contains(kWallPlatforms, *s)) return Config::bad("platforms", "choose from twitch, youtube and kick.");
    if (contains(seen, *s)) return Config::bad("platforms", "'" + *s + "' is listed twice.");
    seen.push_back(*s);
  }
  return {};
}

Check emote_wall(const Config& c) {
  QV_TRY(wall_platforms(c));
  QV_TRY(
      c.whole("max_emotes", 5, 120, "must be a whole number from 5 to 120.", "must be a whole number from 5 to 120."));
  QV_TRY(c.whole("size", 24, 128, "must be a whole number from 24 to 128 px.", "must be between 24 and 128 px."));
  QV_TRY(c.number("lifetime_s", 1, 20, "must be a number from 1 to 20 seconds.", "must be between 1 and 20 seconds."));
  if (const json::Value* v = c.raw("physics")) {
    const std::string* s = v->as_string();
    if (s == nullptr) return Config::bad("physics", "must be bounce, rain or fountain.");
    if (!contains(kPhysics, *s)) return Config::bad("physics", "choose bounce, rain or fountain.");
  }
  return {};
}

Check chat_highlight(const Config& c) {
  constexpr std::string_view kDuration = "leave empty to stay until dismissed, or pick 5 to 3600 seconds.";
  QV_TRY(c.whole("duration_s", 5, 3600, kDuration, kDuration, /*optional=*/true));
  QV_TRY(c.whole("font_size", 14, 48, "must be a whole number from 14 to 48 px.", "must be between 14 and 48 px."));
  QV_TRY(c.flag("show_badges"));
  return c.flag("show_platform");
}

Check counter(const Config& c) {
  QV_TRY(c.one_of("preset", kPresets));
  QV_TRY(c.one_of("look", kLooks));
  QV_TRY(c.one_of("motion", kMotions));
  QV_TRY(c.several_of("platforms", kWallPlatforms));
  QV_TRY(c.several_of("metrics", kMetrics));
  QV_TRY(c.one_line("label", 40, "keep the label on one line up to 40 characters."));
  return c.whole("goal", 1, 100'000'000, "must be a whole number, or empty for none.",
                 "must be between 1 and 100000000, or empty for none.", /*optional=*/true);
}

}  // namespace

Check check_widget_config(WidgetKind kind, const json::Value& config) {
  Check (*by_kind)(const Config&) = nullptr;
  switch (kind) {
    case WidgetKind::EndCredits:
      by_kind = end_credits;
      break;
    case WidgetKind::EmoteWall:
      by_kind = emote_wall;
      break;
    case WidgetKind::ChatHighlight:
      by_kind = chat_highlight;
      break;
    case WidgetKind::Counter:
      by_kind = counter;
      break;
    default:
      return {};
  }
  const json::Object* o = config.as_object();
  if (o == nullptr) return fail(std::string("config: must be an object."));
  const Config c(*o);
  QV_TRY(theme(c));
  return by_kind(c);
}

}  // namespace qv::overlays
