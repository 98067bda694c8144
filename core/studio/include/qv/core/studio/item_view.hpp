#pragma once
// ItemView: one scene item as the user sees it; a group holds its items in `children`.
// Only written, as a value (keys sorted). Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/studio/floats.hpp"
#include "qv/core/studio/scene_state.hpp"
#include "qv/json/read.hpp"

namespace qv::studio {

// Where an item is shown.
enum class ShowIn : std::uint8_t { Both, Stream, Recording };
QV_JSON_ENUM(ShowIn, "both", "stream", "recording")

struct ItemView {
  std::int64_t id = 0;
  // The name of the item's source.
  std::string name;
  // The source's kind ("group" for a group).
  std::string kind;
  bool visible = true;
  ShowIn show = ShowIn::Both;
  bool locked = false;
  bool audio = false;
  bool group = false;
  std::string blend = "normal";
  std::string scale_filter = "off";
  // Blends the older way, without sRGB handling.
  bool srgb_off = false;
  // The drawn box as an affine map of the unit square [a, b, c, d, e, f]: corners at
  // (e, f), (e + a, f + b), (e + c, f + d) and (e + a + c, f + b + d).
  Floats<6> frame;
  std::vector<ItemView> children;
  std::optional<TransitionInfo> show_transition;
  std::optional<TransitionInfo> hide_transition;
  // None when deinterlacing is off.
  std::optional<std::string> deinterlace;
  bool top_field_first = false;
  // A file or network media source with playback controls.
  bool media = false;
  // Filters of its own instead of its source's.
  bool own_filters = false;

  friend bool operator==(const ItemView&, const ItemView&) = default;
};
QV_JSON_RECORD(ItemView,
    field("id", &Self::id),
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("visible", &Self::visible),
    field("show", &Self::show),
    field("locked", &Self::locked),
    field("audio", &Self::audio),
    field("group", &Self::group),
    field("blend", &Self::blend),
    field("scale_filter", &Self::scale_filter),
    field("srgb_off", &Self::srgb_off),
    field("frame", &Self::frame),
    field("children", &Self::children),
    field("show_transition", &Self::show_transition),
    field("hide_transition", &Self::hide_transition),
    field("deinterlace", &Self::deinterlace),
    field("top_field_first", &Self::top_field_first),
    field("media", &Self::media),
    field("own_filters", &Self::own_filters))

}  // namespace qv::studio
