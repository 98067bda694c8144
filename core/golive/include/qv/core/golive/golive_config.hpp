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

}  // namespace qv::golive
