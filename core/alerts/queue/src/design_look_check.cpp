#include "qv/core/alerts/design_look_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <type_traits>
#include <variant>

#include "qv/core/alerts/css_check.hpp"
#include "qv/core/overlays/field_checks.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::alerts {
namespace {

using Problem = std::optional<std::string>;

std::string number_text(float x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

std::string range_message(std::string_view path, std::int64_t min, std::int64_t max, std::string_view unit) {
  return std::string(path) + ": must be " + std::to_string(min) + " to " + std::to_string(max) + std::string(unit) +
         ".";
}

Problem range(std::string_view path, std::int64_t x, std::int64_t min, std::int64_t max, std::string_view unit) {
  if (x >= min && x <= max) return std::nullopt;
  return range_message(path, min, max, unit);
}

Problem check_color(std::string_view path, std::string_view text) {
  if (overlays::is_colour(text)) return std::nullopt;
  return std::string(path) + ": " + overlays::quote_cut(text) + " isn't a colour; use #rrggbb.";
}

Problem media_ref(const std::string& path, const std::string& ref) {
  auto r = overlays::check_media_ref(path, ref);
  if (r) return std::nullopt;
  return std::move(r.error());
}

bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

bool is_ascii_letters(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

Problem check_look(const std::string& l, const looks::AlertLook& look) {
  using looks::MediaKind;
  if (auto p = range(l + ".media_size", look.media_size, 24, 480, " px")) return p;
  const bool shows_file = look.media.kind == MediaKind::Image || look.media.kind == MediaKind::Video;
  if (shows_file && !look.media.ref) return l + ".media.ref: pick the picture or video to show.";
  if (look.media.ref) {
    if (auto p = media_ref(l + ".media.ref", *look.media.ref)) return p;
  }
  if (look.media.alt_ref) {
    if (look.media.kind != MediaKind::Video) return l + ".media.alt_ref: a Mac copy is only for a video.";
    if (auto p = media_ref(l + ".media.alt_ref", *look.media.alt_ref)) return p;
  }
  const std::pair<const char*, std::int32_t> offsets[] = {{"text_x", look.offsets.text_x},
                                                          {"text_y", look.offsets.text_y},
                                                          {"media_x", look.offsets.media_x},
                                                          {"media_y", look.offsets.media_y}};
  for (const auto& [name, value] : offsets) {
    if (auto p = range(l + ".offsets." + name, value, -400, 400, " px")) return p;
  }
  if (auto p = check_template_text(l + ".title", look.title, 300)) return p;
  if (auto p = check_template_text(l + ".body", look.body, 500)) return p;
  if (auto r = overlays::check_font_name(l + ".font.family", look.font.family); !r) return std::move(r.error());
  if (auto p = range(l + ".font.size", look.font.size, 10, 160, " px")) return p;
  if (auto p = range(l + ".font.weight", look.font.weight, 100, 900, "")) return p;
  if (auto p = check_number_range(l + ".font.letter_spacing", look.font.letter_spacing, -0.2f, 0.5f)) return p;
  const std::pair<const char*, const std::string*> colors[] = {{"text", &look.colors.text},
                                                               {"highlight", &look.colors.highlight},
                                                               {"plate", &look.colors.plate},
                                                               {"accent", &look.colors.accent},
                                                               {"outline", &look.colors.outline}};
  for (const auto& [name, value] : colors) {
    if (auto p = check_color(l + ".colors." + name, *value)) return p;
  }
  if (auto p = check_number_range(l + ".outline", look.outline, 0, 12)) return p;
  if (auto p = range(l + ".anim.in_ms", look.anim.in_ms, 0, 3000, " ms")) return p;
  if (auto p = range(l + ".anim.out_ms", look.anim.out_ms, 0, 3000, " ms")) return p;
  if (auto p = range(l + ".anim.text_delay_ms", look.anim.text_delay_ms, 0, 10000, " ms")) return p;
  if (auto p = check_motion(l + ".motion", look.motion)) return p;
  if (look.sound.ref) {
    if (auto p = media_ref(l + ".sound.ref", *look.sound.ref)) return p;
  }
  if (auto p = range(l + ".sound.volume", look.sound.volume, 0, 100, "")) return p;
  if (look.duration_ms < 1000 || look.duration_ms > 60000) return l + ".duration_ms: an alert stays 1 to 60 seconds.";
  std::uint32_t edges = 0;
  if (__builtin_add_overflow(look.anim.in_ms, look.anim.out_ms, &edges))
    edges = std::numeric_limits<std::uint32_t>::max();
  if (edges >= look.duration_ms) return l + ".duration_ms: leave time to read it between coming in and going out.";
  const double min_amount = look.tts.min_amount;
  if (!std::isfinite(min_amount) || min_amount < 0 || min_amount > 1e9) {
    return l + ".tts.min_amount: must be a number from 0 up.";
  }
  return check_css(l + ".css", look.css);
}

}  // namespace

std::optional<std::string> check_look_variations(std::string_view path,
                                                 const std::vector<designs::DesignVariation>& variations) {
  const std::string p(path);
  if (variations.empty() || variations.size() > 10) return p + ": needs 1 to 10 looks.";
  const auto defaults = std::count_if(variations.begin(), variations.end(),
                                      [](const designs::DesignVariation& v) { return !v.condition; });
  if (defaults != 1) return p + ": needs exactly one default look (a look without a condition).";
  std::set<std::string, std::less<>> ids;
  for (std::size_t i = 0; i < variations.size(); ++i) {
    const designs::DesignVariation& v = variations[i];
    const std::string vp = p + ".variations[" + std::to_string(i) + "]";
    if (v.id.empty() || v.id.size() > 64 || !std::all_of(v.id.begin(), v.id.end(), is_id_char)) {
      return vp + ".id: use letters, digits, dots, dashes or underscores.";
    }
    if (!ids.insert(v.id).second) return vp + ".id: two looks share the id \"" + v.id + "\".";
    const std::size_t name_chars = char_count(trim_unicode_ws(v.name));
    if (name_chars < 1 || name_chars > 40) return vp + ".name: give the look a name of 1 to 40 characters.";
    if (v.condition) {
      if (auto e = check_condition(vp + ".condition", *v.condition, 0)) return e;
    }
    if (auto e = check_look(vp + ".look", v.look)) return e;
  }
  return std::nullopt;
}

std::optional<std::string> check_condition(std::string_view path, const Condition& condition, unsigned depth) {
  const std::string p(path);
  if (depth >= 5) return p + ": conditions can be nested at most 4 deep.";
  return std::visit(
      [&](const auto& c) -> Problem {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, AmountAtLeast> || std::is_same_v<C, AmountBelow>) {
          if (!std::isfinite(c.value) || c.value < 0 || c.value > 1e12)
            return p + ".value: must be a number from 0 up.";
          if (c.currency && (c.currency->size() != 3 || !is_ascii_letters(*c.currency))) {
            return p + ".currency: use a 3-letter currency code like INR.";
          }
          return std::nullopt;
        } else if constexpr (std::is_same_v<C, TierAtLeast> || std::is_same_v<C, TierIs>) {
          if (c.tier < 1 || c.tier > 3) return p + ".tier: must be 1 to 3.";
          return std::nullopt;
        } else if constexpr (std::is_same_v<C, MonthsAtLeast>) {
          if (c.months > 1200) return p + ".months: must be 0 to 1200 months.";
          return std::nullopt;
        } else if constexpr (std::is_same_v<C, MessageContains>) {
          if (char_count(c.text) > 100) return p + ".text: can be up to 100 characters.";
          return std::nullopt;
        } else if constexpr (std::is_same_v<C, All> || std::is_same_v<C, Any>) {
          if (c.of.empty() || c.of.size() > 10) return p + ".of: combine 1 to 10 conditions.";
          for (std::size_t j = 0; j < c.of.size(); ++j) {
            if (auto e = check_condition(p + ".of[" + std::to_string(j) + "]", c.of[j], depth + 1)) return e;
          }
          return std::nullopt;
        } else {
          return std::nullopt;
        }
      },
      static_cast<const ConditionVariant&>(condition));
}

std::optional<std::string> check_template_text(std::string_view path, std::string_view text, std::size_t max_chars) {
  if (char_count(text) > max_chars) {
    return std::string(path) + ": can be up to " + std::to_string(max_chars) + " characters.";
  }
  auto parsed = templates::parse_template(text);
  if (!parsed) return std::string(path) + ": " + parsed.error().message() + ".";
  return std::nullopt;
}

std::optional<std::string> check_number_range(std::string_view path, float x, float min, float max) {
  if (std::isfinite(x) && x >= min && x <= max) return std::nullopt;
  return std::string(path) + ": must be " + number_text(min) + " to " + number_text(max) + ".";
}

std::optional<std::string> check_motion(std::string_view path, const looks::Motion& motion) {
  const std::string p(path);
  if (auto e = check_color(p + ".custom_color", motion.custom_color)) return e;
  if (auto e = range(p + ".bounce", motion.bounce, 0, 100, "")) return e;
  if (auto e = range(p + ".speed", motion.speed, 60, 160, "%")) return e;
  if (auto e = range(p + ".stagger", motion.stagger, 0, 90, " ms")) return e;
  return range(p + ".bpm", motion.bpm, 70, 170, " BPM");
}

}  // namespace qv::alerts
