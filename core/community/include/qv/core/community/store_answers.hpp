#pragma once
// The members the store's answers share: a store item's package, kind, preview
// and assets, the `installed` record (null when not installed) and `last_undo`
// (null when nothing can be undone). Each replaces what the object held under
// its key. Any thread.
#include <optional>
#include <vector>

#include "qv/core/community/store_installed_item.hpp"
#include "qv/core/community/store_item_raw.hpp"
#include "qv/core/community/store_undo.hpp"
#include "qv/json/value.hpp"

namespace qv::community {

void json_map_put_package(json::Object& object, const StorePackage& package);
void json_map_put_store_kind(json::Object& object, StoreItemKind kind);
void json_map_put_preview(json::Object& object, const StorePreviewSpec& preview);
void json_map_put_assets(json::Object& object, const std::vector<StoreAsset>& assets);
void json_map_put_installed(json::Object& object, const std::optional<StoreInstalledItem>& installed);
void json_map_put_last_undo(json::Object& object, const std::optional<StoreUndoSummary>& last_undo);
[[nodiscard]] json::Value serialize_store_undo_summary(const StoreUndoSummary& undo);

}  // namespace qv::community
