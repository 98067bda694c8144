#include "qv/core/golive/golive_config.hpp"

#include <algorithm>
#include <utility>

namespace qv::golive {

namespace {

DestinationConfig default_destination(std::string id, DestinationKind kind, Canvas canvas) {
  DestinationConfig d;
  d.id = std::move(id);
  d.kind = kind;
  d.canvas = canvas;
  return d;
}

constexpr std::string_view kVerticalId = "youtube_vertical";

}  // namespace

GoLiveConfig default_golive_config() {
  GoLiveConfig config;
  config.destinations = {
      default_destination("twitch", DestinationKind::Twitch, Canvas::Main),
      default_destination("youtube", DestinationKind::Youtube, Canvas::Main),
      default_destination("kick", DestinationKind::Kick, Canvas::Main),
      default_destination(std::string(kVerticalId), DestinationKind::Youtube, Canvas::Vertical),
  };
  return config;
}

GoLiveConfig ensure_vertical_destination(GoLiveConfig config) {
  auto has_vertical = std::any_of(config.destinations.begin(), config.destinations.end(),
                                  [](const DestinationConfig& d) { return d.id == kVerticalId; });
  if (has_vertical) return config;
  auto defaults = default_golive_config();
  for (auto& d : defaults.destinations) {
    if (d.id == kVerticalId) config.destinations.push_back(std::move(d));
  }
  return config;
}

}  // namespace qv::golive
