#pragma once
// The rules an overlay save and a design follow apply: the brand mark, the branding
// refusal, whether an edited overlay still follows its design, the content a design's
// scene gives an overlay, and the name of a new overlay. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/designs/design.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/core/designs/scene.hpp"
#include "qv/errors/api_error.hpp"

namespace qv::engine {

inline constexpr std::size_t kMaxOverlayNameChars = 60;
inline constexpr std::string_view kDefaultOverlayName = "Overlay";

// A `layer` widget whose settings have `type` "brand", hidden or not.
[[nodiscard]] bool is_brand_mark(const designs::Widget& widget);
// Some brand mark is not hidden.
[[nodiscard]] bool shows_brand_mark(const designs::Overlay& overlay);

// The 409 "branding" answer, or none. Refuses when the stored overlay is linked to a
// branded design and shows the mark while the edit hides or drops it; and when a widget's
// settings name in `design_id` a branded design of `builtin` without `branded` true.
[[nodiscard]] std::optional<ApiError> check_overlay_branding(const std::vector<designs::Design>& builtin,
                                                             const designs::Overlay& stored,
                                                             const designs::Overlay& edited);

// The follow flag an edit may keep: true only when the stored overlay follows, both link
// to the same design, and the widgets and canvas size are unchanged.
[[nodiscard]] bool edit_keeps_following(const designs::Overlay& stored, const designs::Overlay& edited);

// What a design's scene gives an overlay: its layers in order (brand marks dropped unless
// the design is branded) and a link to the design and scene that follows it.
struct SceneContent {
  std::vector<designs::Widget> widgets;
  designs::DesignRef link;
};
[[nodiscard]] SceneContent scene_content(const designs::Design& design, const designs::Scene& scene);

// A new overlay holding the scene: its name, size and layers, no token, updated_at 0.
[[nodiscard]] designs::Overlay overlay_from_scene(const designs::Scene& scene, std::string id, designs::DesignRef link);

// The requested name cut to 60 characters ("Overlay" when empty); when another overlay has
// it (compared lower-cased), the first "{name} {n}" from n = 2 that none has, the name part
// cut so the whole stays within 60 characters.
[[nodiscard]] std::string unique_overlay_name(const std::vector<std::string>& taken, std::string_view requested);

}  // namespace qv::engine
