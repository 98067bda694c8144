#include "qv/core/designs/event_looks_reader.hpp"

#include "qv/json/read.hpp"

namespace qv::designs {

Result<EventLooksMap, json::Error> read_event_looks(const json::Content& value) {
  return json::read_content<EventLooksMap>(value);
}

Result<std::vector<DesignVariation>, json::Error> read_design_variations(const json::Content& value) {
  return json::read_content<std::vector<DesignVariation>>(value);
}

}  // namespace qv::designs
