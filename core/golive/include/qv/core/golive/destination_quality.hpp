#pragma once
// The quality one go-live destination receives: the main stream's unchanged, or its own.
// Tagged by `mode`; a destination leaves same_as_main out of its text.
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct SameAsMain {
  bool operator==(const SameAsMain&) const = default;
};
QV_JSON_RECORD_NAMED(SameAsMain, "DestinationQuality::SameAsMain")

struct CustomQuality {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t fps = 0;
  std::uint32_t kbps = 0;
  std::optional<VideoCodec> codec;
  bool operator==(const CustomQuality&) const = default;
};
QV_JSON_RECORD(CustomQuality,
               field("width", &Self::width),
               field("height", &Self::height),
               field("fps", &Self::fps),
               field("kbps", &Self::kbps),
               field("codec", &Self::codec, defaulted, omit_if_none))

using DestinationQuality = std::variant<SameAsMain, CustomQuality>;
QV_JSON_TAGGED(DestinationQuality, "DestinationQuality", "mode", "same_as_main", "custom")

[[nodiscard]] inline bool is_same_as_main(const DestinationQuality& q) {
  return std::holds_alternative<SameAsMain>(q);
}

// Inserts the quality's object under `name` (`quality` in every go-live answer).
void serialize_destination_quality(json::Object& o, std::string_view name, const DestinationQuality& q);
// The same under `quality`.
void write_destination_quality(json::Object& o, const DestinationQuality& q);

}  // namespace qv::golive
