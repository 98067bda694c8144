#pragma once
// Turns a matched rule and look into a rendered alert: texts filled from the event's
// tokens and the look's custom fields, settings copied and clamped, the custom HTML
// block when the look uses one. Never fails. Pure; any thread.
#include <string>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/core/alerts/variation.hpp"
#include "qv/core/events/event.hpp"

namespace qv::alerts {

// Custom-block token texts are cut to this many characters.
inline constexpr std::size_t kCustomVarMaxChars = 2000;

[[nodiscard]] RenderedAlert build_rendered_alert(std::string alert_id, const AlertRule& rule,
                                                 const Variation& variation, const Event& event);

}  // namespace qv::alerts
