#include <cmath>

#include "qv/core/community/store_answers.hpp"
#include "qv/core/community/store_item.hpp"
#include "qv/core/community/store_item_raw.hpp"
#include "qv/core/community/store_preview.hpp"

namespace qv::community {

Result<StorePreviewSpec, json::Error> read_store_preview(const json::Value& value) {
  return json::read_value<StorePreviewSpec>(value);
}

Result<StoreItemRaw, json::Error> read_store_item_raw(const json::Value& value) {
  return json::read_value<StoreItemRaw>(value);
}

json::Value stats_to_value(const StoreStats& stats) {
  json::Value v = json::to_value(stats);
  if (!std::isfinite(stats.rating_avg)) v.set("rating_avg", json::Value());
  return v;
}

StoreItem StoreItem::from_raw(StoreItemRaw raw,
                              bool needs_newer_app,
                              std::optional<std::string> installed_version,
                              bool update_available) {
  return StoreItem{
      .id = std::move(raw.id),
      .kind = raw.kind,
      .title = std::move(raw.title),
      .summary = std::move(raw.summary),
      .version = std::move(raw.version),
      .creator_id = std::move(raw.creator_id),
      .tags = std::move(raw.tags),
      .license = std::move(raw.license),
      .sandboxed = raw.sandboxed,
      .plugin_kind = std::move(raw.plugin_kind),
      .plugin_actions = std::move(raw.plugin_actions),
      .alert_events = std::move(raw.alert_events),
      .featured = raw.featured,
      .min_app_version = std::move(raw.min_app_version),
      .needs_newer_app = needs_newer_app,
      .created_at = raw.created_at,
      .updated_at = raw.updated_at,
      .package = std::move(raw.package),
      .assets = std::move(raw.assets),
      .stats = raw.stats,
      .preview = std::move(raw.preview),
      .installed_version = std::move(installed_version),
      .update_available = update_available,
  };
}

json::Value StoreItem::to_value() const {
  json::Object o;
  o.emplace("id", id);
  json_map_put_store_kind(o, kind);
  o.emplace("title", title);
  o.emplace("summary", summary);
  o.emplace("version", version);
  o.emplace("creator_id", creator_id);
  o.emplace("tags", json::to_value(tags));
  o.emplace("license", license);
  o.emplace("sandboxed", sandboxed);
  o.emplace("plugin_kind", json::to_value(plugin_kind));
  o.emplace("plugin_actions", json::to_value(plugin_actions));
  o.emplace("alert_events", json::to_value(alert_events));
  o.emplace("featured", featured);
  o.emplace("min_app_version", json::to_value(min_app_version));
  o.emplace("needs_newer_app", needs_newer_app);
  o.emplace("created_at", created_at);
  o.emplace("updated_at", updated_at);
  json_map_put_package(o, package);
  json_map_put_assets(o, assets);
  o.emplace("stats", stats_to_value(stats));
  json_map_put_preview(o, preview);
  o.emplace("installed_version", json::to_value(installed_version));
  o.emplace("update_available", update_available);
  return json::Value(std::move(o));
}

}  // namespace qv::community
