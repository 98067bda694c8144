#pragma once
// The alert rules a fresh installation starts with: one per alertable event type, each
// with the standard look, a title written for that event and a built-in sound.
// Pure functions; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"

namespace qv::alerts {

// follow, sub, gift, bits, superchat, tip, raid, redeem, in that order.
[[nodiscard]] std::vector<AlertRule> default_alert_rules();

// An enabled rule for one event type on every platform, whose one look is the standard
// look with `id` "{rule id}-default", the title and the type's built-in sound.
[[nodiscard]] AlertRule default_rule(std::string id, std::string name, std::string_view event_type, std::string title);

// The built-in sound of an event type ("glint", "cascade" ...), none for the others.
[[nodiscard]] std::optional<std::string_view> alert_kind_sound(std::string_view event_type);

}  // namespace qv::alerts
