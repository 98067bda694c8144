#include "qv/core/overlays/widget_design.hpp"

#include <string>

#include "qv/core/overlays/layer_config.hpp"
#include "qv/core/overlays/widget_config.hpp"
#include "qv/json/write.hpp"

namespace qv::overlays {
namespace {

constexpr std::size_t kMaxConfigBytes = 16384;

// The message with the first `from` in it replaced by `to`.
std::string replace_first(std::string message, std::string_view from, std::string_view to) {
  if (const std::size_t at = message.find(from); at != std::string::npos) message.replace(at, from.size(), to);
  return message;
}

}  // namespace

Check check_widget_design_content(const designs::WidgetContent& content) {
  if (content.widget == designs::WidgetKind::Layer) {
    return fail(std::string("content.widget: a widget design styles a live widget, not a layer."));
  }
  if (content.w < 40 || content.w > 1920) return fail(std::string("content.w: must be 40 to 1920 px."));
  if (content.h < 20 || content.h > 1080) return fail(std::string("content.h: must be 20 to 1080 px."));
  const json::Object* config = content.config.as_object();
  if (config == nullptr || config->contains("style")) {
    return fail(std::string("content.config: must be the widget's settings, without its style."));
  }
  if (json::write_compact(content.config).size() > kMaxConfigBytes) {
    return fail(std::string("content.config: the settings are too big."));
  }
  if (auto r = check_style(content.style); !r) return fail(replace_first(r.error(), "config.style", "content.style"));
  if (auto r = check_widget_config(content.widget, content.config); !r) {
    return fail(replace_first(r.error(), "config.", "content.config."));
  }
  return {};
}

json::Value stamp_design_content(const designs::WidgetContent& content, std::string_view design_id, bool branded) {
  json::Value out = content.config;
  json::Object* o = out.as_object();
  if (o == nullptr) return out;
  (*o)["style"] = content.style;
  (*o)["design_id"] = json::Value(design_id);
  (*o)["branded"] = json::Value(branded);
  return out;
}

}  // namespace qv::overlays
