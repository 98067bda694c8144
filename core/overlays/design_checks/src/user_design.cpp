#include "qv/core/overlays/user_design.hpp"

#include <algorithm>
#include <functional>

#include "qv/core/overlays/design_check.hpp"

namespace qv::overlays {
namespace {

using designs::AlertContent;
using designs::Design;
using designs::DesignVariation;
using designs::Scene;
using designs::ThemeContent;
using designs::Widget;
using looks::TextEffect;
using looks::TextLoop;

constexpr std::string_view kLevel3TextAnims[] = {"fade_up", "zoom_in", "flip_in", "slide_in", "word_rise"};

bool is_level3_effect(TextEffect e) {
  return e == TextEffect::FadeUp || e == TextEffect::ZoomIn || e == TextEffect::FlipIn || e == TextEffect::SlideIn ||
         e == TextEffect::WordRise;
}

bool is_level2_effect(TextEffect e) {
  return e == TextEffect::Slice || e == TextEffect::Flow || e == TextEffect::Liquid;
}

const std::string* string_member(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  return v == nullptr ? nullptr : v->as_string();
}

// A level-3 text entrance, or a text loop other than "none", in a settings object.
bool config_uses_level3_text(const json::Value& config) {
  if (config.as_object() == nullptr) return false;
  const std::string* anim = string_member(config, "text_anim");
  if (anim != nullptr &&
      std::find(std::begin(kLevel3TextAnims), std::end(kLevel3TextAnims), *anim) != std::end(kLevel3TextAnims)) {
    return true;
  }
  const std::string* loop = string_member(config, "text_loop");
  return loop != nullptr && *loop != "none";
}

bool uses_tier_is(const alerts::Condition& c) {
  if (std::holds_alternative<alerts::TierIs>(c)) return true;
  if (const auto* all = std::get_if<alerts::All>(&c)) return std::any_of(all->of.begin(), all->of.end(), uses_tier_is);
  if (const auto* any = std::get_if<alerts::Any>(&c)) return std::any_of(any->of.begin(), any->of.end(), uses_tier_is);
  return false;
}

using VariationTest = std::function<bool(const DesignVariation&)>;

bool any_variation(const designs::EventLooksMap& map, const VariationTest& test) {
  return std::any_of(map.begin(), map.end(), [&](const auto& entry) {
    return std::any_of(entry.second.variations.begin(), entry.second.variations.end(), test);
  });
}

// The theme's scenes, or the scene design's scene; none for other kinds.
std::vector<const Scene*> scenes_of(const Design& design) {
  std::vector<const Scene*> out;
  if (const auto* theme = std::get_if<ThemeContent>(&design.content)) {
    for (const Scene& s : theme->scenes) out.push_back(&s);
  } else if (const auto* scene = std::get_if<Scene>(&design.content)) {
    out.push_back(scene);
  }
  return out;
}

bool any_layer(const Design& design, const std::function<bool(const json::Value&)>& test) {
  for (const Scene* scene : scenes_of(design)) {
    for (const Widget& layer : scene->layers) {
      if (layer.kind == designs::WidgetKind::Layer && layer.config.as_object() != nullptr && test(layer.config)) {
        return true;
      }
    }
  }
  return false;
}

void strip_scene(Scene& scene) { std::erase_if(scene.layers, is_mark_layer); }

}  // namespace

bool uses_level_3(const Design& design) {
  if (const auto* alert = std::get_if<AlertContent>(&design.content)) {
    const VariationTest test = [](const DesignVariation& v) {
      return is_level3_effect(v.look.anim.text) || v.look.anim.text_loop != TextLoop::None;
    };
    if (any_variation(alert->events, test)) return true;
    return std::any_of(alert->platform_events.begin(), alert->platform_events.end(),
                       [&](const auto& entry) { return any_variation(entry.second, test); });
  }
  if (const auto* widget = std::get_if<designs::WidgetContent>(&design.content)) {
    return config_uses_level3_text(widget->config);
  }
  return any_layer(design, [](const json::Value& config) {
    const std::string* type = string_member(config, "type");
    return type != nullptr && *type == "text" && config_uses_level3_text(config);
  });
}

bool uses_level_2(const Design& design) {
  if (const auto* alert = std::get_if<AlertContent>(&design.content)) {
    if (!alert->platform_events.empty() || alert->events.contains(designs::EventKey::Jewels)) return true;
    return any_variation(alert->events, [](const DesignVariation& v) {
      return is_level2_effect(v.look.anim.text) || (v.condition && uses_tier_is(*v.condition));
    });
  }
  if (std::holds_alternative<designs::WidgetContent>(design.content)) return false;
  return any_layer(design, [](const json::Value& config) {
    const std::string* look = string_member(config, "countdown_look");
    if (look != nullptr && *look == "roll") return true;
    const json::Value* anim = config.find("anim");
    const std::string* loop = anim == nullptr ? nullptr : string_member(*anim, "loop");
    return loop != nullptr && *loop == "drift";
  });
}

std::uint32_t design_format_level(const Design& design) {
  if (uses_level_3(design)) return 3;
  if (uses_level_2(design)) return 2;
  return 1;
}

void strip_mark(Design& design) {
  if (auto* theme = std::get_if<ThemeContent>(&design.content)) {
    for (Scene& scene : theme->scenes) strip_scene(scene);
  } else if (auto* scene = std::get_if<Scene>(&design.content)) {
    strip_scene(*scene);
  } else if (auto* widget = std::get_if<designs::WidgetContent>(&design.content)) {
    if (json::Object* config = widget->config.as_object()) config->erase("brand");
  }
}

Design make_user_design(Design design, std::string new_id, designs::Origin origin, std::int64_t now_ms) {
  design.id = std::move(new_id);
  design.branded = false;
  design.built_in = false;
  design.origin = std::move(origin);
  design.created_at = now_ms;
  design.updated_at = now_ms;
  design.schema = design_format_level(design);
  strip_mark(design);
  return design;
}

}  // namespace qv::overlays
