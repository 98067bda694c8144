#include "qv/engine/methods/overlay_rules.hpp"

#include <algorithm>
#include <utility>

#include "qv/core/overlays/overlay_lookups.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kBrandingCode = "branding";
constexpr std::string_view kBrandingMessage =
    "This overlay uses a built-in design, which keeps its small Quorvel mark.";
constexpr std::string_view kBrandingHint =
    "Duplicate the design in the gallery to make an unbranded copy, then use that.";

ApiError branding_refusal() {
  return ApiError::new_(409, kBrandingCode, std::string(kBrandingMessage), std::string(kBrandingHint));
}

bool is_branded_builtin(const std::vector<designs::Design>& builtin, std::string_view id) {
  auto found = std::find_if(builtin.begin(), builtin.end(), [&](const designs::Design& d) { return d.id == id; });
  return found != builtin.end() && found->branded;
}

// A widget that shows a branded built-in design must say so in its settings.
bool drops_design_mark(const std::vector<designs::Design>& builtin, const designs::Widget& widget) {
  const json::Value* design_id = widget.config.find("design_id");
  if (design_id == nullptr || design_id->as_string() == nullptr) return false;
  if (!is_branded_builtin(builtin, *design_id->as_string())) return false;
  const json::Value* branded = widget.config.find("branded");
  const bool* flag = branded == nullptr ? nullptr : branded->as_bool();
  return flag == nullptr || !*flag;
}

}  // namespace

bool is_brand_mark(const designs::Widget& widget) { return overlays::layer_type(widget) == "brand"; }

bool shows_brand_mark(const designs::Overlay& overlay) { return overlays::has_brand_layer(overlay); }

std::optional<ApiError> check_overlay_branding(const std::vector<designs::Design>& builtin,
                                               const designs::Overlay& stored, const designs::Overlay& edited) {
  if (stored.design && stored.design->branded && shows_brand_mark(stored) && !shows_brand_mark(edited)) {
    return branding_refusal();
  }
  for (const auto& widget : edited.widgets) {
    if (drops_design_mark(builtin, widget)) return branding_refusal();
  }
  return std::nullopt;
}

bool edit_keeps_following(const designs::Overlay& stored, const designs::Overlay& edited) {
  if (!stored.design || !stored.design->follows || !edited.design) return false;
  if (stored.design->id != edited.design->id) return false;
  if (stored.width != edited.width || stored.height != edited.height) return false;
  return stored.widgets == edited.widgets;
}

SceneContent scene_content(const designs::Design& design, const designs::Scene& scene) {
  SceneContent content;
  for (const auto& layer : scene.layers) {
    if (!design.branded && is_brand_mark(layer)) continue;
    content.widgets.push_back(layer);
  }
  content.link = designs::DesignRef{design.id, scene.key, design.branded, true};
  return content;
}

designs::Overlay overlay_from_scene(const designs::Scene& scene, std::string id, designs::DesignRef link) {
  designs::Overlay overlay;
  overlay.id = std::move(id);
  overlay.name = scene.name;
  overlay.width = scene.width;
  overlay.height = scene.height;
  overlay.widgets = scene.layers;
  overlay.design = std::move(link);
  return overlay;
}

std::string unique_overlay_name(const std::vector<std::string>& taken, std::string_view requested) {
  std::string base(truncate_chars(requested, kMaxOverlayNameChars));
  if (base.empty()) base = kDefaultOverlayName;
  std::vector<std::string> lowered;
  lowered.reserve(taken.size());
  for (const auto& name : taken) lowered.push_back(qv::to_lower(name));
  auto is_taken = [&](const std::string& name) {
    return std::find(lowered.begin(), lowered.end(), qv::to_lower(name)) != lowered.end();
  };
  if (!is_taken(base)) return base;
  // Each taken name rules out at most one number, so this ends by taken.size() + 2.
  for (std::size_t n = 2;; ++n) {
    const std::string suffix = " " + std::to_string(n);
    const std::size_t room = kMaxOverlayNameChars > suffix.size() ? kMaxOverlayNameChars - suffix.size() : 0;
    std::string candidate = std::string(truncate_chars(base, room)) + suffix;
    if (!is_taken(candidate)) return candidate;
  }
}

}  // namespace qv::engine
