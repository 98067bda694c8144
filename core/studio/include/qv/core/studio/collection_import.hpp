#pragma once
// Scene collections found in another program (OBS, Streamlabs) and the preview of what
// importing one would bring. Only written, as values (keys sorted).
// Plain values; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::studio {

struct CollectionEntry {
  // As the other program knows it; preview and import name the collection by it.
  std::string id;
  std::string name;
  std::uint32_t scenes = 0;
  std::uint32_t sources = 0;
};
QV_JSON_RECORD(CollectionEntry,
    field("id", &Self::id),
    field("name", &Self::name),
    field("scenes", &Self::scenes),
    field("sources", &Self::sources))

enum class CollectionSource : std::uint8_t { Obs, Streamlabs };
QV_JSON_ENUM(CollectionSource, "obs", "streamlabs")

enum class PartCategory : std::uint8_t { Source, Filter, SceneItem };
QV_JSON_ENUM(PartCategory, "source", "filter", "scene_item")

// Something the import changes or cannot bring across.
struct SkippedPart {
  PartCategory category = PartCategory::Source;
  std::string name;
  // Its kind in the other program, e.g. "game_capture".
  std::string kind;
  // A whole sentence for the user.
  std::string reason;

  friend bool operator==(const SkippedPart&, const SkippedPart&) = default;
};
QV_JSON_RECORD(SkippedPart,
    field("category", &Self::category),
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("reason", &Self::reason))

struct CollectionPreview {
  CollectionSource source = CollectionSource::Obs;
  std::string id;
  std::string name;
  std::uint32_t scenes = 0;
  std::uint32_t sources = 0;
  // Browser sources that become our own web page sources.
  std::uint32_t web_pages = 0;
  // The first scenes' names; truncated_scenes counts the rest.
  std::vector<std::string> scene_names;
  std::uint32_t truncated_scenes = 0;
  // Devices reset to fit this computer; may be cut short of the total.
  std::vector<SkippedPart> device_resets;
  std::uint32_t device_resets_total = 0;
  // Web page sources left empty: their address is neither a web page nor a local file.
  std::vector<std::string> blocked_pages;
  // What cannot come across; may be cut short of the total.
  std::vector<SkippedPart> skipped;
  std::uint32_t skipped_total = 0;
  // Files the collection names that do not exist here.
  std::vector<std::string> missing;
};
QV_JSON_RECORD(CollectionPreview,
    field("source", &Self::source),
    field("id", &Self::id),
    field("name", &Self::name),
    field("scenes", &Self::scenes),
    field("sources", &Self::sources),
    field("web_pages", &Self::web_pages),
    field("scene_names", &Self::scene_names),
    field("truncated_scenes", &Self::truncated_scenes),
    field("device_resets", &Self::device_resets),
    field("device_resets_total", &Self::device_resets_total),
    field("blocked_pages", &Self::blocked_pages),
    field("skipped", &Self::skipped),
    field("skipped_total", &Self::skipped_total),
    field("missing", &Self::missing))

}  // namespace qv::studio
