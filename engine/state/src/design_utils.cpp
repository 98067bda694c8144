#include "qv/engine/state/design_utils.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "qv/errors/api_error.hpp"
#include "qv/json/read.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {

EngineError design_changed_error() {
  // The same answer every route gives for a design saved elsewhere.
  return ApiError::from_store_error(StoreError(StoreError::Changed{"design"}));
}

EngineError built_in_design_error(std::string_view verb) {
  return ApiError::new_(409, "built_in", "Built-in designs can't be " + std::string(verb) + ".",
                        "Use Duplicate & customise to make your own copy, then change that.");
}

std::string clean_text(std::string_view text, std::size_t max) {
  const std::string_view cut = truncate_chars(trim_unicode_ws(text), max);
  return std::string(trim_end_unicode_ws(cut));
}

EngineError design_store_error(StoreError error) {
  if (const auto* conflict = std::get_if<StoreError::Conflict>(&error.kind)) {
    const std::string& m = conflict->message;
    if (m.find(':') != std::string::npos && m.find("can't become") == std::string::npos) {
      return EngineError::Invalid{m};
    }
  }
  return EngineError(std::move(error));
}

alerts::Variation variation_for_kind(std::string_view kind, const std::optional<alerts::Variation>& given,
                                     std::span<const BuiltInLooks> built_in) {
  if (given) return *given;
  const auto entry = std::find_if(built_in.begin(), built_in.end(), [&](const BuiltInLooks& e) {
    return std::find(e.kinds.begin(), e.kinds.end(), kind) != e.kinds.end();
  });
  if (entry != built_in.end() && !entry->variations.empty()) return entry->variations.front();
  return alerts::Variation::default_named("default", "{name}");
}

json::Value overlay_sync_value(const designs::Overlay& overlay) {
  json::Value value = json::to_value(overlay);
  value.set("token", "");
  value.set("updated_at", 0);
  return value;
}

}  // namespace qv::engine
