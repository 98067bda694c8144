#include "qv/core/diagnostics/auto_config_view.hpp"
#include "qv/core/diagnostics/output_snapshot.hpp"

namespace qv::diagnostics {

Result<PendingApply, json::Error> read_pending_apply(std::string_view text) { return json::read_text<PendingApply>(text); }

std::string write_pending_apply(const PendingApply& p) {
  return json::write_text(p, {.layout = json::Layout::Pretty});
}

json::Value serialize_auto_config(const AutoConfigView& v) {
  json::Value out = json::to_value(v);
  show::json_map_put_candidates(*out.as_object(), v.candidates);
  return out;
}

void json_map_put_picked(json::Object& o, const std::optional<AutoConfigRecommendation>& pick) {
  o.insert_or_assign("picked", json::to_value(pick));
}

void json_map_put_applied(json::Object& o, std::string_view name, const std::optional<AutoConfigAppliedSummary>& s) {
  o.insert_or_assign(std::string(name), json::to_value(s));
}

}  // namespace qv::diagnostics
