#pragma once
// The check every design passes before it is stored or used, and the two operations its
// scene checks need. Messages start with the JSON path of the field they blame.
// Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/designs/design.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/core/designs/scene.hpp"
#include "qv/core/overlays/check.hpp"

namespace qv::overlays {

struct DesignCheck {
  enum class Kind : std::uint8_t { Accepted, NewerFormat, Refused };
  Kind kind = Kind::Accepted;
  std::uint32_t schema = 0;  // NewerFormat: the design's format level
  std::string message;       // Refused

  [[nodiscard]] static DesignCheck accepted() { return {}; }
  [[nodiscard]] static DesignCheck newer_format(std::uint32_t schema) { return {Kind::NewerFormat, schema, {}}; }
  [[nodiscard]] static DesignCheck refused(std::string message) { return {Kind::Refused, 0, std::move(message)}; }

  friend bool operator==(const DesignCheck&, const DesignCheck&) = default;
};

// Identity fields first (format level, id, name, description, origin, the mark), then
// the content by kind.
[[nodiscard]] DesignCheck check_design(const designs::Design& design);
// The same check under the name the design record's readers use for it.
[[nodiscard]] inline DesignCheck check_design_meta(const designs::Design& design) { return check_design(design); }

// One scene of a theme, or a scene design's scene; messages start with `path`.
[[nodiscard]] Check check_design_scene(const designs::Scene& scene, std::string_view path);

// The overlay that shows a scene: its name and size, its layers as widgets in order,
// no token, updated_at 0.
[[nodiscard]] designs::Overlay scene_to_overlay(const designs::Scene& scene, std::string id,
                                                std::optional<designs::DesignRef> design);

// A layer of kind `layer` whose config has the type "brand".
[[nodiscard]] bool is_mark_layer(const designs::Widget& layer);

}  // namespace qv::overlays
