#include "qv/core/community/overlay_pack_answers.hpp"
#include "qv/core/community/store_answers.hpp"

namespace qv::community {
namespace {

template <class T>
void put(json::Object& object, const char* key, const T& value) {
  object.insert_or_assign(key, json::to_value(value));
}

}  // namespace

void json_map_put_pack_scenes(json::Object& object, const std::vector<PackSceneSummary>& scenes) {
  put(object, "scenes", scenes);
}
void json_map_put_pack_widgets(json::Object& object, const std::vector<PackWidgetMapping>& widgets) {
  put(object, "widgets", widgets);
}
void serialize_skipped_source(json::Object& object, const std::vector<SkippedSource>& sources) {
  put(object, "unknown_sources", sources);
}
void json_map_put_overlays_created(json::Object& object, const std::vector<CreatedOverlay>& overlays) {
  put(object, "overlays_created", overlays);
}
void json_map_put_pack_fonts(json::Object& object, const std::vector<PackFont>& fonts) { put(object, "fonts", fonts); }
void json_map_put_pack_font_preview(json::Object& object, const std::vector<PackFontPreview>& fonts) {
  put(object, "fonts", fonts);
}
void json_map_put_format(json::Object& object, OverlayPackFormat format) { put(object, "format", format); }

void json_map_put_package(json::Object& object, const StorePackage& package) { put(object, "package", package); }
void json_map_put_store_kind(json::Object& object, StoreItemKind kind) { put(object, "kind", kind); }
void json_map_put_preview(json::Object& object, const StorePreviewSpec& preview) { put(object, "preview", preview); }
void json_map_put_assets(json::Object& object, const std::vector<StoreAsset>& assets) { put(object, "assets", assets); }
void json_map_put_installed(json::Object& object, const std::optional<StoreInstalledItem>& installed) {
  put(object, "installed", installed);
}
void json_map_put_last_undo(json::Object& object, const std::optional<StoreUndoSummary>& last_undo) {
  put(object, "last_undo", last_undo);
}
json::Value serialize_store_undo_summary(const StoreUndoSummary& undo) { return json::to_value(undo); }

}  // namespace qv::community
