#pragma once
// Small helpers shared by the design routes, the design store and cloud sync: the two
// refusals that protect designs, the design text rule, the design save's store error,
// the look for an alert kind and the synced form of an overlay. Any thread.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/variation.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

// 409 "design_changed": the design was saved elsewhere since this screen loaded it.
[[nodiscard]] EngineError design_changed_error();
// 409 "built_in": built-in designs can't be `verb` ("exported", …).
[[nodiscard]] EngineError built_in_design_error(std::string_view verb);

// Trimmed of Unicode white space, cut to `max` characters (never inside one), and
// trimmed again at the end.
[[nodiscard]] std::string clean_text(std::string_view text, std::size_t max);

// A field-level refusal of a design save becomes 400 "invalid"; anything else stays a
// store error.
[[nodiscard]] EngineError design_store_error(StoreError error);

// One entry of the built-in looks table: the alert kinds it serves and its looks.
struct BuiltInLooks {
  std::vector<std::string> kinds;
  std::vector<alerts::Variation> variations;
};

// `given`, else the first look of the first built-in entry serving `kind`, else the
// generic "Default" look.
[[nodiscard]] alerts::Variation variation_for_kind(std::string_view kind, const std::optional<alerts::Variation>& given,
                                                   std::span<const BuiltInLooks> built_in);

// The overlay as cloud sync stores it: its address token and save time left out
// (empty and 0), so two copies of one overlay sync to the same document.
[[nodiscard]] json::Value overlay_sync_value(const designs::Overlay& overlay);

}  // namespace qv::engine
