#pragma once
// The settings check of the widget kinds with fixed vocabularies: end credits, emote
// wall, chat highlight and counter. Every other kind passes here. Pure; any thread.
#include "qv/core/designs/widget_kind.hpp"
#include "qv/core/overlays/check.hpp"
#include "qv/json/value.hpp"

namespace qv::overlays {

// The first problem as "config.{key}: {sentence}".
[[nodiscard]] Check check_widget_config(designs::WidgetKind kind, const json::Value& config);

}  // namespace qv::overlays
