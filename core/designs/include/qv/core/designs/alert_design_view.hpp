#pragma once
// The design part of a rendered alert: which design and variation the look came from,
// for which kind of alert, the look itself, the title and body in highlighted and plain
// runs, and the motion's strength. Sent to overlay pages as a value tree. Plain data;
// any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/designs/event_key.hpp"
#include "qv/core/events/text_part.hpp"
#include "qv/core/looks/alert_look.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {

struct AlertDesignView {
  std::string design_id;
  std::string variation_id;
  EventKey event_key{};
  bool branded = false;
  looks::AlertLook look;
  std::vector<TextPart> title_parts;
  std::vector<TextPart> body_parts;
  float intensity = 1.0f;  // used when the look's motion follows the amount; null when not finite

  friend bool operator==(const AlertDesignView&, const AlertDesignView&) = default;
};
QV_JSON_RECORD(AlertDesignView,
               field("design_id", &Self::design_id),
               field("variation_id", &Self::variation_id),
               field("event_key", &Self::event_key),
               field("branded", &Self::branded),
               field("look", &Self::look),
               field("title_parts", &Self::title_parts),
               field("body_parts", &Self::body_parts),
               field("intensity", &Self::intensity, defaulted))

// Sets `name` ("title_parts" or "body_parts") of an object being built to the runs.
void json_map_put_text_parts(json::Object& object, std::string_view name, const std::vector<TextPart>& parts);

}  // namespace qv::designs
