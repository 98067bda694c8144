#include "qv/core/show/theme_plan.hpp"

namespace qv::show {

Result<std::optional<ThemePlan>, json::Error> read_theme_plan(std::string_view text) {
  return json::read_text<std::optional<ThemePlan>>(text);
}

void json_write_field_plan(json::Writer& w, const std::optional<ThemePlan>& plan) {
  w.key("plan");
  json::Codec<std::optional<ThemePlan>>::write(w, plan);
}

}  // namespace qv::show
