#pragma once
// The lists of the overlay-pack answers: what a pack preview shows (scenes,
// source mappings, fonts) and what an import made (overlays, fonts), with the
// sources left out. Written into value trees only; keys in byte order. Plain
// data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/designs/widget_kind.hpp"
#include "qv/json/read.hpp"

namespace qv::community {

enum class OverlayPackFormat : std::uint8_t { Streamlabs, Own3d, ObsBundle };
QV_JSON_ENUM(OverlayPackFormat, "streamlabs", "own3d", "obs_bundle")

enum class FontStatus : std::uint8_t { Installed, Bundled, Cached, Downloaded, Missing, NotFound, OfflineFallback };
QV_JSON_ENUM(FontStatus, "installed", "bundled", "cached", "downloaded", "missing", "not_found", "offline_fallback")

struct PackSceneSummary {
  std::string name;
  std::uint64_t items = 0;    // sources in the scene
  std::uint64_t mapped = 0;   // sources that become overlay widgets
  std::uint64_t unknown = 0;  // sources nothing handles
  std::uint64_t widgets = 0;  // widgets the scene yields
};
QV_JSON_RECORD(PackSceneSummary,
               field("name", &Self::name),
               field("items", &Self::items),
               field("mapped", &Self::mapped),
               field("unknown", &Self::unknown),
               field("widgets", &Self::widgets))

// One source of the pack and the widget it becomes.
struct PackWidgetMapping {
  std::string scene;
  std::string name;
  std::string source_kind;
  std::optional<designs::WidgetKind> mapped_to;  // left out when it maps to none
  bool supported = false;
  std::string overlay_widget_name;  // or a note that the source is not supported
};
QV_JSON_RECORD(PackWidgetMapping,
               field("scene", &Self::scene),
               field("name", &Self::name),
               field("source_kind", &Self::source_kind),
               field("mapped_to", &Self::mapped_to, omit_if_none),
               field("supported", &Self::supported),
               field("overlay_widget_name", &Self::overlay_widget_name))

struct SkippedSource {
  std::string scene;
  std::string name;
  std::string kind;
  std::string reason;
};
QV_JSON_RECORD(SkippedSource,
               field("scene", &Self::scene),
               field("name", &Self::name),
               field("kind", &Self::kind),
               field("reason", &Self::reason))

struct CreatedOverlay {
  std::string id;
  std::string name;
  std::string scene;                              // the pack scene it came from
  std::string url;                                // for a browser source
  std::vector<designs::WidgetKind> widget_kinds;  // in widget order
};
QV_JSON_RECORD(CreatedOverlay,
               field("id", &Self::id),
               field("name", &Self::name),
               field("scene", &Self::scene),
               field("url", &Self::url),
               field("widget_kinds", &Self::widget_kinds))

// A font as the pack preview reports it.
struct PackFontPreview {
  std::string family;
  std::string style;
  FontStatus status{};
  std::optional<std::string> cached_file;  // left out when not cached
};
QV_JSON_RECORD(PackFontPreview,
               field("family", &Self::family),
               field("style", &Self::style),
               field("status", &Self::status),
               field("cached_file", &Self::cached_file, omit_if_none))

// A font as the import report gives it.
struct PackFont {
  std::string family;
  std::string style;
  FontStatus status{};
  std::optional<std::string> file;
  std::optional<std::string> license;
  std::optional<std::string> message;  // a note for the user
};
QV_JSON_RECORD(PackFont,
               field("family", &Self::family),
               field("style", &Self::style),
               field("status", &Self::status),
               field("file", &Self::file),
               field("license", &Self::license),
               field("message", &Self::message))

// Each puts its list under its key, replacing what the object held there.
void json_map_put_pack_scenes(json::Object& object, const std::vector<PackSceneSummary>& scenes);
void json_map_put_pack_widgets(json::Object& object, const std::vector<PackWidgetMapping>& widgets);
void serialize_skipped_source(json::Object& object, const std::vector<SkippedSource>& sources);
void json_map_put_overlays_created(json::Object& object, const std::vector<CreatedOverlay>& overlays);
void json_map_put_pack_fonts(json::Object& object, const std::vector<PackFont>& fonts);
void json_map_put_pack_font_preview(json::Object& object, const std::vector<PackFontPreview>& fonts);
void json_map_put_format(json::Object& object, OverlayPackFormat format);

}  // namespace qv::community
