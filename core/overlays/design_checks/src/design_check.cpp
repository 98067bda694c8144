#include "qv/core/overlays/design_check.hpp"

#include <algorithm>
#include <cctype>

#include "qv/core/alerts/design_look_check.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/overlays/field_checks.hpp"
#include "qv/core/overlays/overlay_check.hpp"
#include "qv/core/overlays/widget_design.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::overlays {
namespace {

using designs::AlertContent;
using designs::Design;
using designs::Scene;
using designs::ThemeContent;

constexpr std::string_view kSceneKeys[] = {"in_game", "just_chatting", "starting_soon", "getting_ready",
                                           "brb",     "paused",        "offline",       "ending"};

// 1 to 80 bytes of ASCII letters, digits, dots, dashes and underscores.
bool is_design_id(std::string_view id) {
  if (id.empty() || id.size() > 80) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
  });
}

bool trimmed_chars_within(std::string_view text, std::size_t max) {
  const std::size_t n = char_count(trim_unicode_ws(text));
  return n >= 1 && n <= max;
}

bool is_scene_key(std::string_view key) {
  if (std::find(std::begin(kSceneKeys), std::end(kSceneKeys), key) != std::end(kSceneKeys)) return true;
  constexpr std::string_view kCustom = "custom_";
  if (!key.starts_with(kCustom)) return false;
  const std::string_view digits = key.substr(kCustom.size());
  return !digits.empty() && digits.size() <= 3 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool scene_has_mark(const Scene& scene) { return std::any_of(scene.layers.begin(), scene.layers.end(), is_mark_layer); }

bool content_has_mark(const Design& design) {
  if (const auto* theme = std::get_if<ThemeContent>(&design.content)) {
    return std::any_of(theme->scenes.begin(), theme->scenes.end(), scene_has_mark);
  }
  if (const auto* scene = std::get_if<Scene>(&design.content)) return scene_has_mark(*scene);
  return false;
}

Check looks_check(const std::string& path, const designs::EventLooks& looks) {
  if (auto message = alerts::check_look_variations(path, looks.variations)) return fail(std::move(*message));
  return {};
}

std::string key_name(designs::EventKey key) { return std::string(json::enum_of<designs::EventKey>.name_of(key)); }

Check check_alert_content(const AlertContent& content) {
  const bool any_platform_looks = std::any_of(content.platform_events.begin(), content.platform_events.end(),
                                              [](const auto& entry) { return !entry.second.empty(); });
  if (content.events.empty() && !any_platform_looks) {
    return fail(std::string("content.events: add a look for at least one event."));
  }
  for (const auto& [key, looks] : content.events) QV_TRY(looks_check("content.events." + key_name(key), looks));
  for (const auto& [platform, events] : content.platform_events) {
    const std::string name(platform_name(platform));
    if (platform == Platform::Facebook || platform == Platform::Quorvel) {
      return fail("content.platform_events." + name + ": that platform doesn't have stream alerts.");
    }
    for (const auto& [key, looks] : events) {
      QV_TRY(looks_check("content.platform_events." + name + "." + key_name(key), looks));
    }
  }
  return {};
}

Check check_theme_content(const ThemeContent& content) {
  if (content.scenes.empty() || content.scenes.size() > 8) {
    return fail(std::string("content.scenes: a theme has 1 to 8 scenes."));
  }
  for (std::size_t i = 0; i < content.scenes.size(); ++i) {
    const Scene& scene = content.scenes[i];
    const std::string path = "content.scenes[" + std::to_string(i) + "]";
    const auto earlier = content.scenes.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::any_of(content.scenes.begin(), earlier, [&](const Scene& s) { return s.key == scene.key; })) {
      return fail(path + ".key: two scenes are both \"" + scene.key + "\".");
    }
    QV_TRY(check_design_scene(scene, path));
  }
  if (content.alert_design && !is_design_id(*content.alert_design)) {
    return fail(std::string("content.alert_design: that isn't a design id."));
  }
  return {};
}

Check check_content(const Design& design) {
  return std::visit(
      [](const auto& content) -> Check {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, AlertContent>) {
          return check_alert_content(content);
        } else if constexpr (std::is_same_v<T, ThemeContent>) {
          return check_theme_content(content);
        } else if constexpr (std::is_same_v<T, Scene>) {
          return check_design_scene(content, "content");
        } else {
          return check_widget_design_content(content);
        }
      },
      design.content);
}

Check check_identity(const Design& design) {
  if (design.schema == 0) return fail(std::string("schema: must be 1 or 2."));
  if (!is_design_id(design.id))
    return fail(std::string("id: use letters, digits, dots, dashes or underscores (up to 80)."));
  if (!trimmed_chars_within(design.name, 60)) {
    return fail(std::string("name: give the design a name of 1 to 60 characters."));
  }
  if (char_count(design.description) > 200) return fail(std::string("description: can be up to 200 characters."));
  if (design.origin.from && char_count(*design.origin.from) > 120) {
    return fail(std::string("origin.from: can be up to 120 characters."));
  }
  if (design.branded && !design.built_in) {
    return fail(std::string("branded: only built-in designs carry the Quorvel mark."));
  }
  if (!design.branded && content_has_mark(design)) {
    return fail(std::string("content: the Quorvel mark layer is only in built-in designs; remove it."));
  }
  return {};
}

}  // namespace

bool is_mark_layer(const designs::Widget& layer) {
  if (layer.kind != designs::WidgetKind::Layer) return false;
  const json::Value* type = layer.config.find("type");
  const std::string* s = type == nullptr ? nullptr : type->as_string();
  return s != nullptr && *s == "brand";
}

DesignCheck check_design(const Design& design) {
  if (design.schema > 3) return DesignCheck::newer_format(design.schema);
  if (auto r = check_identity(design); !r) return DesignCheck::refused(std::move(r.error()));
  if (auto r = check_content(design); !r) return DesignCheck::refused(std::move(r.error()));
  return DesignCheck::accepted();
}

Check check_design_scene(const Scene& scene, std::string_view path) {
  const std::string p(path);
  if (!is_scene_key(scene.key)) {
    std::string keys;
    for (std::string_view k : kSceneKeys) keys += (keys.empty() ? "" : ", ") + std::string(k);
    return fail(p + ".key: use one of " + keys + " (or custom_1 to custom_999).");
  }
  if (!trimmed_chars_within(scene.name, 40)) return fail(p + ".name: give the scene a name of 1 to 40 characters.");
  if (scene.background && !is_colour(*scene.background)) {
    return fail(p + ".background: " + quote_cut(*scene.background) + " isn't a colour; use #rrggbb.");
  }
  if (const auto error = check_overlay(scene_to_overlay(scene, "scene", std::nullopt))) {
    return fail(p + ".layers: " + error->text() + ".");
  }
  return {};
}

designs::Overlay scene_to_overlay(const Scene& scene, std::string id, std::optional<designs::DesignRef> design) {
  designs::Overlay out;
  out.id = std::move(id);
  out.name = scene.name;
  out.width = scene.width;
  out.height = scene.height;
  out.widgets = scene.layers;  // a scene's layers are already overlay widgets
  out.updated_at = 0;
  out.design = std::move(design);
  return out;
}

}  // namespace qv::overlays
