#pragma once
// Readers of an alert design's events map and of one entry's variation list from the
// buffered tree of a design's text (repeated keys kept, so a member given twice is
// refused). Pure; any thread.
#include <vector>

#include "qv/core/designs/event_looks.hpp"
#include "qv/json/content.hpp"
#include "qv/json/error.hpp"
#include "qv/result.hpp"

namespace qv::designs {

// An object keyed by the twelve look keys; a key given again replaces the earlier looks.
[[nodiscard]] Result<EventLooksMap, json::Error> read_event_looks(const json::Content& value);

// An array of variations, each an object or an array of its five members.
[[nodiscard]] Result<std::vector<DesignVariation>, json::Error> read_design_variations(const json::Content& value);

}  // namespace qv::designs
