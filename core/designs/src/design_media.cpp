#include "qv/core/designs/design_media.hpp"

#include <optional>
#include <type_traits>
#include <variant>

#include "qv/core/alerts/media_refs.hpp"

namespace qv::designs {
namespace {

using RefMap = std::map<std::string, std::string, std::less<>>;

// Calls `visit` on every variation of an alert design, platform looks after the
// general ones.
template <typename Content, typename F>
void each_variation(Content& content, F&& visit) {
  auto each_map = [&](auto& looks_map) {
    for (auto& [key, looks] : looks_map) {
      for (auto& variation : looks.variations) visit(variation);
    }
  };
  each_map(content.events);
  for (auto& [platform, looks_map] : content.platform_events) each_map(looks_map);
}

// Calls `visit` on every widget settings value of a design that has widgets.
template <typename D, typename F>
void each_config(D& design, F&& visit) {
  std::visit(
      [&](auto& content) {
        using C = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<C, ThemeContent>) {
          for (auto& scene : content.scenes) {
            for (auto& layer : scene.layers) visit(layer.config);
          }
        } else if constexpr (std::is_same_v<C, Scene>) {
          for (auto& layer : content.layers) visit(layer.config);
        } else if constexpr (std::is_same_v<C, WidgetContent>) {
          visit(content.config);
        }
      },
      design.content);
}

void replace(std::optional<std::string>& ref, const RefMap& by_ref) {
  if (!ref) return;
  if (const auto it = by_ref.find(*ref); it != by_ref.end()) *ref = it->second;
}

}  // namespace

std::vector<std::string> design_media_refs(const Design& design) {
  std::vector<std::string> refs;
  if (const auto* alert = std::get_if<AlertContent>(&design.content)) {
    each_variation(*alert, [&](const DesignVariation& v) {
      alerts::add_media_ref(refs, v.look.media.ref);
      alerts::add_media_ref(refs, v.look.media.alt_ref);
      alerts::add_media_ref(refs, v.look.sound.ref);
    });
  }
  each_config(design, [&](const json::Value& config) { alerts::collect_media_refs(config, refs); });
  return refs;
}

void replace_media_refs(Design& design, const RefMap& by_ref) {
  if (auto* alert = std::get_if<AlertContent>(&design.content)) {
    each_variation(*alert, [&](DesignVariation& v) {
      replace(v.look.media.ref, by_ref);
      replace(v.look.media.alt_ref, by_ref);
      replace(v.look.sound.ref, by_ref);
    });
  }
  each_config(design, [&](json::Value& config) { alerts::rewrite_media_refs(config, by_ref); });
}

}  // namespace qv::designs
