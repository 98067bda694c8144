#pragma once
// The checks of an alert design's looks for one event key, and of the conditions that
// pick them: the editor's limits, so that a design that passes is one the overlay can
// play. Each answers the first problem as a message that starts with the field's path.
// Pure functions; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/condition.hpp"
#include "qv/core/designs/event_looks.hpp"
#include "qv/core/looks/motion.hpp"

namespace qv::alerts {

// `path` names the entry, such as "content.events.follow".
[[nodiscard]] std::optional<std::string> check_look_variations(std::string_view path,
                                                               const std::vector<designs::DesignVariation>& variations);

// Nesting deeper than 4 below the top fails; the look check starts at depth 0.
[[nodiscard]] std::optional<std::string> check_condition(std::string_view path, const Condition& condition,
                                                         unsigned depth);

// At most `max_chars` characters (counted before parsing), and a template that parses.
[[nodiscard]] std::optional<std::string> check_template_text(std::string_view path, std::string_view text,
                                                             std::size_t max_chars);

// A finite number from `min` to `max`.
[[nodiscard]] std::optional<std::string> check_number_range(std::string_view path, float x, float min, float max);

// The particle colour, bounce, speed, stagger and beat of a look's motion.
[[nodiscard]] std::optional<std::string> check_motion(std::string_view path, const looks::Motion& motion);

}  // namespace qv::alerts
