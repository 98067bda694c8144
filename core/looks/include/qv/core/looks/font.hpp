#pragma once
// The typeface of a look's texts. Plain data.
#include <cstdint>
#include <string>

#include "qv/core/looks/finite_f32.hpp"
#include "qv/json/read.hpp"

namespace qv::looks {

// Where the family comes from: shipped with the overlay pages, Google Fonts, or installed.
enum class FontSource : std::uint8_t { Bundled, Google, System };
QV_JSON_ENUM(FontSource, "bundled", "google", "system")

struct Font {
  std::string family;
  FontSource source = FontSource::Bundled;
  std::uint32_t size = 0;    // CSS pixels
  std::uint32_t weight = 0;  // CSS font weight
  bool uppercase = false;
  bool italic = false;
  FiniteF32 letter_spacing;  // em

  friend bool operator==(const Font&, const Font&) = default;
};
QV_JSON_RECORD(Font,
               field("family", &Self::family),
               field("source", &Self::source),
               field("size", &Self::size),
               field("weight", &Self::weight),
               field("uppercase", &Self::uppercase, defaulted),
               field("italic", &Self::italic, defaulted),
               field("letter_spacing", &Self::letter_spacing, defaulted))

}  // namespace qv::looks
