#pragma once
// How one alert looks and sounds on an overlay. Held by design variations and by the
// design view of a rendered alert. Plain data: read and write it from any thread.
//
// Read with qv::json::read_text / read_value / read_content; written with write_text
// (compact or pretty, members in declared order) or to_value (keys sorted). Every
// member is written; inside it only `alt_ref` of the media and a "none" text loop of
// the animation are left out.
#include <cstdint>
#include <string>

#include "qv/core/looks/anim.hpp"
#include "qv/core/looks/colors.hpp"
#include "qv/core/looks/finite_f32.hpp"
#include "qv/core/looks/font.hpp"
#include "qv/core/looks/media_slot.hpp"
#include "qv/core/looks/motion.hpp"
#include "qv/core/looks/offsets.hpp"
#include "qv/core/looks/sound.hpp"
#include "qv/core/looks/tts.hpp"
#include "qv/json/read.hpp"

namespace qv::looks {

enum class LookFrame : std::uint8_t { Plate, Neon, Comic, Glass, Pixel, Banner, Pill, None };
QV_JSON_ENUM(LookFrame, "plate", "neon", "comic", "glass", "pixel", "banner", "pill", "none")

// Media above, left or right of the text, text over the media, text only, or both placed
// by the offsets.
enum class LookLayout : std::uint8_t { Above, Left, Right, Over, Text, Custom };
QV_JSON_ENUM(LookLayout, "above", "left", "right", "over", "text", "custom")

enum class LookShadow : std::uint8_t { None, Soft, Hard, Glow };
QV_JSON_ENUM(LookShadow, "none", "soft", "hard", "glow")

// Where a branded design puts the product mark; "divider" sits between title and body.
enum class BrandSpot : std::uint8_t { Corner, Divider, Watermark, Notch, Badge, Edge };
QV_JSON_ENUM(BrandSpot, "corner", "divider", "watermark", "notch", "badge", "edge")

// Other names the design code uses for the same sets.
using FrameStyle = LookFrame;
using MediaLayout = LookLayout;
using ShadowStyle = LookShadow;
using BrandMark = BrandSpot;
using BrandMarkStyle = BrandSpot;

struct AlertLook {
  LookFrame frame = LookFrame::Plate;
  LookLayout layout = LookLayout::Above;
  MediaSlot media;
  std::uint32_t media_size = 0;  // pixels, width and height of the media box
  Offsets offsets;
  std::string title;  // template with placeholders such as {name}
  std::string body;
  Font font;
  Colors colors;
  bool plate = false;
  LookShadow shadow = LookShadow::None;
  FiniteF32 outline;  // pixels
  Anim anim;
  Motion motion;
  Sound sound;
  std::uint32_t duration_ms = 0;
  Tts tts;
  BrandSpot brand = BrandSpot::Corner;
  std::string css;

  friend bool operator==(const AlertLook&, const AlertLook&) = default;
};
QV_JSON_RECORD(AlertLook,
               field("frame", &Self::frame),
               field("layout", &Self::layout),
               field("media", &Self::media),
               field("media_size", &Self::media_size),
               field("offsets", &Self::offsets, defaulted),
               field("title", &Self::title),
               field("body", &Self::body, defaulted),
               field("font", &Self::font),
               field("colors", &Self::colors),
               field("plate", &Self::plate),
               field("shadow", &Self::shadow),
               field("outline", &Self::outline, defaulted),
               field("anim", &Self::anim),
               field("motion", &Self::motion, defaulted),
               field("sound", &Self::sound),
               field("duration_ms", &Self::duration_ms),
               field("tts", &Self::tts, defaulted),
               field("brand", &Self::brand, defaulted),
               field("css", &Self::css, defaulted))

}  // namespace qv::looks
