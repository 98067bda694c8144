#include "qv/core/overlays/layer_config.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "qv/core/alerts/css_check.hpp"
#include "qv/core/overlays/field_checks.hpp"
#include "qv/text/utf8.hpp"
#include "text_names.hpp"

namespace qv::overlays {
namespace {

using detail::join;

using Names = std::span<const std::string_view>;

enum class F : std::uint8_t { Text, Switch, Number, Choice, Colour, Length, Font, Media, Required };

struct Field {
  std::string_view key;
  F kind;
  double min = 0;
  double max = 0;
  Names options = {};
  // Required: the message when the key is not set; the value is then checked as
  // `then_media` says (a media reference, or one of `options`).
  std::string_view missing = {};
  bool then_media = false;
};

constexpr Field N(std::string_view key, double min, double max) { return {key, F::Number, min, max}; }
constexpr Field C(std::string_view key, Names options) { return {key, F::Choice, 0, 0, options}; }
constexpr Field K(std::string_view key) { return {key, F::Colour}; }
constexpr Field S(std::string_view key) { return {key, F::Switch}; }
constexpr Field L(std::string_view key, double max) { return {key, F::Length, 0, max}; }
constexpr Field Fo(std::string_view key) { return {key, F::Font}; }
constexpr Field M(std::string_view key) { return {key, F::Media}; }

std::string format_number(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

const json::Value* member(const json::Object& o, std::string_view key) {
  const auto it = o.find(key);
  if (it == o.end() || it->second.is_null()) return nullptr;
  return &it->second;
}

std::string at(std::string_view prefix, std::string_view key) { return std::string(prefix) + "." + std::string(key); }

// The text check: none when not set, the text when a string, else the message.
Result<const std::string*, std::string> text_of(const json::Object& o, std::string_view prefix, std::string_view key) {
  const json::Value* v = member(o, key);
  if (v == nullptr) return nullptr;
  if (const std::string* s = v->as_string()) return s;
  return fail(at(prefix, key) + ": must be text.");
}

Check choice(std::string_view path, const std::string& value, Names options) {
  if (std::find(options.begin(), options.end(), value) != options.end()) return {};
  return fail(std::string(path) + ": " + quote_cut(value) + " isn't one of " + join(options) + ".");
}

Check check_field(const json::Object& o, std::string_view prefix, const Field& f) {
  const std::string path = at(prefix, f.key);
  switch (f.kind) {
    case F::Switch: {
      const json::Value* v = member(o, f.key);
      if (v == nullptr || v->as_bool() != nullptr) return {};
      return fail(path + ": must be true or false.");
    }
    case F::Number: {
      const json::Value* v = member(o, f.key);
      if (v == nullptr) return {};
      const double n = v->number_or_zero();
      if (v->is_number() && std::isfinite(n) && n >= f.min && n <= f.max) return {};
      return fail(path + ": must be a number from " + format_number(f.min) + " to " + format_number(f.max) + ".");
    }
    default:
      break;
  }
  const std::string* text = QV_TRY(text_of(o, prefix, f.key));
  if (f.kind == F::Required && text == nullptr) return fail(std::string(f.missing));
  if (text == nullptr) return {};
  switch (f.kind) {
    case F::Choice:
      return choice(path, *text, f.options);
    case F::Colour:
      if (is_colour(*text)) return {};
      return fail(path + ": " + quote_cut(*text) + " isn't a colour; use #rrggbb.");
    case F::Length:
      if (static_cast<double>(char_count(*text)) <= f.max) return {};
      return fail(path + ": can be up to " + format_number(f.max) + " characters.");
    case F::Font:
      return check_font_name(path, *text);
    case F::Media:
      return check_media_ref(path, *text);
    case F::Required:
      return f.then_media ? check_media_ref(path, *text) : choice(path, *text, f.options);
    default:
      return {};
  }
}

Check check_fields(const json::Object& o, std::string_view prefix, std::span<const Field> fields) {
  for (const Field& f : fields) QV_TRY(check_field(o, prefix, f));
  return {};
}

constexpr std::string_view kImageFit[] = {"cover", "contain", "fill"};
constexpr std::string_view kVideoFit[] = {"contain", "cover", "fill"};
constexpr std::string_view kAlign[] = {"left", "center", "right"};
constexpr std::string_view kShadow[] = {"none", "soft", "hard", "glow"};
constexpr std::string_view kCountdownLook[] = {"digital", "thin", "ring", "bar", "flip", "roll", "words"};
constexpr std::string_view kShape[] = {"rect", "ellipse", "line", "slant", "triangle"};
constexpr std::string_view kFrameStyle[] = {"line", "double", "corners", "notch", "glow"};
constexpr std::string_view kBrandVariant[] = {"mark", "badge", "watermark"};
constexpr std::string_view kFxPreset[] = {"hex",   "nightdrive", "wasteland", "circuit",  "tunnel",
                                          "dunes", "forge",      "arena",     "coderain", "orbit",
                                          "sonar", "confetti",   "embers",    "snow",     "sparkles"};
constexpr std::string_view kMusicLook[] = {"wave", "pulse"};
constexpr std::string_view kCue[] = {"whoosh", "riser", "impact", "tick", "chime", "glitch"};
constexpr std::string_view kSoundLoop[] = {"rain", "wind", "pad", "hum"};
constexpr std::string_view kAnimIn[] = {"none", "fade", "rise",   "drop", "slide_left", "slide_right",
                                        "zoom", "pop",  "bounce", "flip", "wipe",       "magnet"};
constexpr std::string_view kAnimLoop[] = {"none", "float", "pulse", "shimmer", "drift"};
constexpr std::string_view kBrandSpot[] = {"corner", "divider", "watermark", "notch", "badge", "edge"};

constexpr Field kImage[] = {{"media", F::Required, 0, 0, {}, "config.media: pick a picture for this layer.", true},
                            C("fit", kImageFit),
                            N("radius", 0, 2000)};
constexpr Field kVideo[] = {{"media", F::Required, 0, 0, {}, "config.media: pick a video for this layer.", true},
                            M("alt_media"),
                            M("poster"),
                            C("fit", kVideoFit),
                            N("radius", 0, 400),
                            S("loop"),
                            S("muted"),
                            N("volume", 0, 1),
                            N("playback_rate", 0.25, 4),
                            N("hue", -180, 180)};
constexpr Field kText[] = {L("text", 500),
                           Fo("font"),
                           N("size", 6, 400),
                           N("weight", 100, 900),
                           K("color"),
                           C("align", kAlign),
                           S("uppercase"),
                           S("italic"),
                           N("letter_spacing", -0.2, 1),
                           C("shadow", kShadow),
                           N("outline", 0, 20),
                           K("outline_color"),
                           C("text_anim", detail::kTextAnims),
                           C("text_loop", detail::kTextLoops),
                           N("countdown", 1, 86400),
                           C("countdown_look", kCountdownLook),
                           S("countdown_restart"),
                           S("countdown_show"),
                           S("countdown_up")};
constexpr Field kShapeFields[] = {C("shape", kShape),  K("fill"),   K("fill2"),
                                  N("angle", 0, 360),  K("stroke"), N("stroke_width", 0, 50),
                                  N("radius", 0, 2000)};
constexpr Field kFrame[] = {C("style", kFrameStyle), K("color"),          K("accent"),
                            N("thickness", 1, 40),   N("radius", 0, 400), L("label", 40)};
constexpr Field kBrand[] = {C("variant", kBrandVariant), K("color")};
constexpr Field kFx[] = {{"preset", F::Required, 0, 0, kFxPreset, "config.preset: pick a motion background."},
                         K("color"),
                         K("color2"),
                         K("background"),
                         N("speed", 0.25, 3),
                         N("density", 0.5, 2),
                         S("reactive")};
constexpr Field kMusic[] = {C("look", kMusicLook),   K("color"),      K("color2"),
                            K("text_color"),         K("background"), Fo("font"),
                            N("title_size", 8, 160), S("show_title"), S("only_playing")};
constexpr Field kSound[] = {C("on_show", kCue), C("at_zero", kCue), C("loop", kSoundLoop),
                            M("on_show_media"), M("loop_media"),    S("last_ticks"),
                            S("duck"),          N("volume", 0, 1)};
constexpr Field kAnim[] = {C("in", kAnimIn), N("delay_ms", 0, 10000), C("loop", kAnimLoop)};

constexpr std::span<const Field> kByType[] = {kImage, kVideo, kText, kShapeFields, kFrame,
                                              kFrame, kBrand, kFx,   kMusic,       kSound};
static_assert(std::size(kByType) == std::size(kLayerTypes));

// Style: "variant" is 1 to 24 of a-z and "_".
bool is_variant(const std::string& v) {
  if (v.empty() || v.size() > 24) return false;
  return std::all_of(v.begin(), v.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

constexpr Field kStyle[] = {Fo("font"),         K("text"),
                            K("accent"),        K("background"),
                            K("track"),         K("muted"),
                            N("radius", 0, 64), N("font_size", 8, 120),
                            S("uppercase"),     C("brand", kBrandSpot)};

}  // namespace

Check check_layer_widget_config(const json::Value& config) {
  const json::Object* o = config.as_object();
  if (o == nullptr) return fail(std::string("config: must be an object."));
  const std::string* type = QV_TRY(text_of(*o, "config", "type"));
  if (type == nullptr) return fail(std::string("config.type: say which kind of layer this is."));
  const auto* found = std::find(std::begin(kLayerTypes), std::end(kLayerTypes), *type);
  if (found == std::end(kLayerTypes)) QV_TRY(choice("config.type", *type, kLayerTypes));
  QV_TRY(check_fields(*o, "config", kByType[found - std::begin(kLayerTypes)]));

  if (const json::Value* anim = member(*o, "anim")) {
    const json::Object* a = anim->as_object();
    if (a == nullptr) return fail(std::string("config.anim: must be an object."));
    QV_TRY(check_fields(*a, "config.anim", kAnim));
  }
  const std::string* css = QV_TRY(text_of(*o, "config", "css"));
  if (css == nullptr) return {};
  if (auto message = alerts::check_css("config.css", *css)) return fail(std::move(*message));
  return {};
}

Check check_style(const json::Value& style) {
  const json::Object* o = style.as_object();
  if (o == nullptr) return fail(std::string("config.style: must be an object."));
  const std::string* variant = QV_TRY(text_of(*o, "config.style", "variant"));
  if (variant != nullptr && !is_variant(*variant)) {
    return fail(std::string("config.style.variant: use a short name in lowercase letters."));
  }
  return check_fields(*o, "config.style", kStyle);
}

}  // namespace qv::overlays
