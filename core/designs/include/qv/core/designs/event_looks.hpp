#pragma once
// An alert design's looks for one kind of alert: named variations, each an alert look
// with an optional condition and a priority; and the map from event key to them.
// Plain data; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/alerts/condition.hpp"
#include "qv/core/designs/event_key.hpp"
#include "qv/core/looks/alert_look.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {

struct DesignVariation {
  std::string id;
  std::string name;
  std::optional<alerts::Condition> condition;  // none: the default look of its list
  std::int32_t priority = 0;                  // the highest whose condition holds wins
  looks::AlertLook look;

  friend bool operator==(const DesignVariation&, const DesignVariation&) = default;
};
// `condition` is written as null when none, and must stand (as null) in the array form.
QV_JSON_RECORD(DesignVariation,
               field("id", &Self::id),
               field("name", &Self::name),
               field("condition", &Self::condition),
               field("priority", &Self::priority, defaulted),
               field("look", &Self::look))

struct EventLooks {
  std::vector<DesignVariation> variations;
  friend bool operator==(const EventLooks&, const EventLooks&) = default;
};
QV_JSON_RECORD(EventLooks, field("variations", &Self::variations))

// Ordered by EventKey (follow first): text lists the keys in that order, a value tree
// in byte order. A key read twice keeps its later looks.
using EventLooksMap = std::map<EventKey, EventLooks>;

// The value tree of a map.
[[nodiscard]] json::Value event_looks_map_to_value(const EventLooksMap& map);
// Appends the compact text of a map.
void serialize_event_looks_map(const EventLooksMap& map, std::string& out);
// Writes a map at the writer's place (pretty or compact, as the writer is set).
void write_event_looks_map_pretty(json::Writer& w, const EventLooksMap& map);
// Writes each variation as one element of a list the caller has opened.
void write_design_variations_pretty(json::Writer& w, const std::vector<DesignVariation>& variations);

}  // namespace qv::designs
