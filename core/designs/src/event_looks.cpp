#include "qv/core/designs/event_looks.hpp"

namespace qv::designs {

json::Value event_looks_map_to_value(const EventLooksMap& map) { return json::to_value(map); }

void serialize_event_looks_map(const EventLooksMap& map, std::string& out) { json::write_text_to(out, map); }

void write_event_looks_map_pretty(json::Writer& w, const EventLooksMap& map) {
  json::Codec<EventLooksMap>::write(w, map);
}

void write_design_variations_pretty(json::Writer& w, const std::vector<DesignVariation>& variations) {
  for (const DesignVariation& v : variations) {
    w.element();
    json::Codec<DesignVariation>::write(w, v);
  }
}

}  // namespace qv::designs
