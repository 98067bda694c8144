#pragma once
// A widget design's content: its check, and the live settings stamped from it when the
// design is applied. Pure; any thread.
#include <string_view>

#include "qv/core/designs/design_content.hpp"
#include "qv/core/overlays/check.hpp"
#include "qv/json/value.hpp"

namespace qv::overlays {

// Messages begin with "content.".
[[nodiscard]] Check check_widget_design_content(const designs::WidgetContent& content);

// A copy of an object `config` with "style", "design_id" and "branded" set; any other
// config comes back unchanged.
[[nodiscard]] json::Value stamp_design_content(const designs::WidgetContent& content, std::string_view design_id,
                                               bool branded);

}  // namespace qv::overlays
