#pragma once
// The go-live settings: the destinations in the user's order and the options that apply
// to all of them. Stored as one compact text in the settings row "golive".
#include <vector>

#include "qv/core/golive/advanced.hpp"
#include "qv/core/golive/cut_config.hpp"
#include "qv/core/golive/destination_config.hpp"
#include "qv/core/golive/names.hpp"
#include "qv/json/read.hpp"

namespace qv::golive {

struct GoLiveConfig {
  std::vector<DestinationConfig> destinations;
  bool protect = true;   // upload protection, by the rules of `advanced`
  bool aitum_ok = false; // the vertical plug-in overlap warning was dismissed
  VerticalSource vertical_source = VerticalSource::Canvas;
  CutConfig cut = default_cut();
  Advanced advanced;
  bool auto_quality = true;
  bool operator==(const GoLiveConfig&) const = default;
};
QV_JSON_RECORD(GoLiveConfig,
               field("destinations", &Self::destinations),
               field("protect", &Self::protect, defaulted),
               field("aitum_ok", &Self::aitum_ok, defaulted),
               field("vertical_source", &Self::vertical_source, defaulted),
               field("cut", &Self::cut, defaulted),
               field("advanced", &Self::advanced, defaulted),
               field("auto_quality", &Self::auto_quality, defaulted))

// The configuration in force while none is stored: Twitch, YouTube and Kick on the main
// canvas and YouTube on the vertical one, all off.
[[nodiscard]] GoLiveConfig default_golive_config();

// Appends the default "youtube_vertical" destination when no destination has that id;
// configurations stored before the vertical canvas existed lack it.
[[nodiscard]] GoLiveConfig ensure_vertical_destination(GoLiveConfig config);

}  // namespace qv::golive
