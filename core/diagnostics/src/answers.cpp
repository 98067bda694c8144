#include "qv/core/diagnostics/import_preview.hpp"
#include "qv/core/diagnostics/music_view.hpp"
#include "qv/core/diagnostics/obs_design_result.hpp"

namespace qv::diagnostics {

json::Value serialize_import_preview(const ImportPreview& p) { return json::to_value(p); }

void serialize_skipped_item(json::Object& o, std::string_view name, const std::vector<SkippedItem>& items) {
  o.insert_or_assign(std::string(name), json::to_value(items));
}

void json_map_put_kind(json::Object& o, BotImportKind kind) { o.insert_or_assign("kind", json::to_value(kind)); }

json::Value serialize_music_view(const MusicView& v) { return json::to_value(v); }

json::Value serialize_obs_design_result(const ObsDesignResult& r) {
  json::Object o;
  show::serialize_check_item(o, r.steps);
  o.insert_or_assign("applied", r.applied);
  return json::Value(std::move(o));
}

}  // namespace qv::diagnostics
