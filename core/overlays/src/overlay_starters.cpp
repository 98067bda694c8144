#include "qv/core/overlays/overlay_starters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "qv/core/overlays/overlay_lookups.hpp"

namespace qv::overlays {
namespace {

using designs::Widget;
using designs::WidgetKind;

json::Value alerts_config() { return json::Object{{"theme", "molten"}, {"rule_ids", nullptr}}; }

json::Value chat_config() {
  return json::Object{{"platforms", json::Array{}}, {"max_messages", 30},    {"fade_after_s", nullptr},
                      {"show_badges", true},        {"show_platform", true}, {"hide_commands", true},
                      {"hide_bots", true},          {"font_size", 20},       {"theme", "molten"}};
}

json::Value events_config() {
  json::Array kinds;
  for (const char* k : {"follow", "subscription", "gift_batch", "platform_gift", "paid_message", "tip", "raid"}) {
    kinds.emplace_back(k);
  }
  return json::Object{{"kinds", std::move(kinds)}, {"max_items", 6}, {"theme", "molten"}};
}

Widget alert_box() { return make_widget("alerts", WidgetKind::Alerts, 560, 80, 800, 420, alerts_config()); }

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int32_t saturate(double v) {
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

struct Span {
  std::int64_t start;
  std::int64_t size;
};

// One axis of the box: start and end scaled with rounding, never empty, inside 0..to.
Span scale_span(std::int64_t pos, std::int64_t len, std::int64_t from, std::int64_t to) {
  const std::int64_t start = std::clamp(floor_div(pos * to + from / 2, from), std::int64_t{0}, to - 1);
  const std::int64_t r = floor_div((pos + len) * to + from / 2, from);
  const std::int64_t end = r > start ? std::min(r, to) : start + 1;
  return {start, end - start};
}

bool keeps_aspect(const Widget& w, std::int64_t from_w, std::int64_t from_h) {
  const std::string_view type = layer_type(w);
  if (type != "webcam" && type != "image" && type != "video" && type != "brand") return false;
  if (w.w <= 0 || w.h <= 0) return false;
  return std::int64_t{w.w} * 100 < from_w * 95 || std::int64_t{w.h} * 100 < from_h * 95;
}

// Fits the widget's own aspect ratio into the scaled box (bw × bh at left, top).
void fit_aspect(Widget& out, const Widget& in, Span x, Span y, std::int64_t to_w, std::int64_t to_h) {
  const std::int64_t w = in.w;
  const std::int64_t h = in.h;
  const double a = static_cast<double>(in.rotation) * std::numbers::pi / 180.0;
  if (!std::isfinite(a) || std::fabs(std::sin(a)) < 0.000001) {
    if (x.size * h > y.size * w) {
      const std::int64_t nw = std::max<std::int64_t>(1, (y.size * w + h / 2) / h);
      x.start += (x.size - nw) / 2;
      x.size = nw;
    } else {
      const std::int64_t nh = std::max<std::int64_t>(1, (x.size * h + w / 2) / w);
      y.start += (y.size - nh) / 2;
      y.size = nh;
    }
    out.x = saturate(static_cast<double>(x.start));
    out.y = saturate(static_cast<double>(y.start));
    out.w = saturate(static_cast<double>(x.size));
    out.h = saturate(static_cast<double>(y.size));
    return;
  }
  const double s = std::fabs(std::sin(a));
  const double c = std::fabs(std::cos(a));
  const double fw = static_cast<double>(w);
  const double fh = static_cast<double>(h);
  const double cx = static_cast<double>(x.start) + static_cast<double>(x.size) / 2;
  const double cy = static_cast<double>(y.start) + static_cast<double>(y.size) / 2;
  const double W = static_cast<double>(to_w);
  const double H = static_cast<double>(to_h);
  double k = std::numeric_limits<double>::infinity();
  for (double q : {static_cast<double>(x.size) / (fw * c + fh * s), static_cast<double>(y.size) / (fw * s + fh * c),
                   2 * std::min(cx, W - cx) / fw, 2 * std::min(cy, H - cy) / fh}) {
    if (!std::isnan(q)) k = std::min(k, q);
  }
  const double nw = std::max(1.0, std::round(fw * k));
  const double nh = std::max(1.0, std::round(fh * k));
  const double left = std::max(0.0, std::min(std::round(cx - nw / 2), W - nw));
  const double top = std::max(0.0, std::min(std::round(cy - nh / 2), H - nh));
  out.x = saturate(left);
  out.y = saturate(top);
  out.w = saturate(nw);
  out.h = saturate(nh);
}

struct FontMember {
  std::string_view key;
  double min;
  double max;
};

std::optional<FontMember> font_member(const Widget& w) {
  switch (w.kind) {
    case WidgetKind::Chat:
      return FontMember{"font_size", 10, 72};
    case WidgetKind::EmoteWall:
      return FontMember{"size", 24, 128};
    case WidgetKind::ChatHighlight:
      return FontMember{"font_size", 14, 48};
    case WidgetKind::Layer: {
      const std::string_view type = layer_type(w);
      if (type == "text") return FontMember{"size", 6, 400};
      if (type == "music") return FontMember{"title_size", 8, 160};
      return std::nullopt;
    }
    default:
      return FontMember{"font_size", 8, 120};
  }
}

void scale_fonts(Widget& w, double f) {
  const std::optional<FontMember> member = font_member(w);
  json::Object* config = w.config.as_object();
  if (config == nullptr) return;
  if (member) scale_config_number(*config, member->key, f, member->min, member->max);
  if (const auto it = config->find("style"); it != config->end()) {
    if (json::Object* style = it->second.as_object()) scale_config_number(*style, "font_size", f, 8, 120);
  }
}

}  // namespace

std::vector<Widget> starter_widgets(OverlayPreset preset) {
  switch (preset) {
    case OverlayPreset::Starter:
      return {alert_box(), make_widget("chat", WidgetKind::Chat, 40, 560, 520, 480, chat_config()),
              make_widget("events", WidgetKind::Events, 1500, 40, 380, 320, events_config())};
    case OverlayPreset::AlertsOnly:
      return {alert_box()};
    case OverlayPreset::ChatOnly:
      return {make_widget("chat", WidgetKind::Chat, 40, 40, 520, 1000, chat_config())};
    case OverlayPreset::Blank:
      return {};
  }
  return {};
}

void scale_config_number(json::Object& config, std::string_view key, double factor, double min, double max) {
  const auto it = config.find(key);
  if (it == config.end() || !it->second.is_number()) return;
  const double v = it->second.number_or_zero();
  if (!(v >= min && v <= max)) return;
  const double n = std::min(max, std::max(min, v * factor));
  if (it->second.as_f64() != nullptr) {
    it->second = json::Value(std::round(n * 10) / 10);
  } else {
    it->second = json::Value(static_cast<std::int64_t>(std::round(n)));
  }
}

std::vector<Widget> scale_widgets(const std::vector<Widget>& widgets, std::int32_t from_width, std::int32_t from_height,
                                  std::int32_t to_width, std::int32_t to_height) {
  if (from_width <= 0 || from_height <= 0 || to_width <= 0 || to_height <= 0 ||
      (from_width == to_width && from_height == to_height)) {
    return widgets;
  }
  const double f = std::min(static_cast<double>(to_width) / from_width, static_cast<double>(to_height) / from_height);
  std::vector<Widget> out;
  out.reserve(widgets.size());
  for (const Widget& in : widgets) {
    Widget w = in;
    const Span x = scale_span(in.x, in.w, from_width, to_width);
    const Span y = scale_span(in.y, in.h, from_height, to_height);
    if (keeps_aspect(in, from_width, from_height)) {
      fit_aspect(w, in, x, y, to_width, to_height);
    } else {
      w.x = saturate(static_cast<double>(x.start));
      w.y = saturate(static_cast<double>(y.start));
      w.w = saturate(static_cast<double>(x.size));
      w.h = saturate(static_cast<double>(y.size));
    }
    scale_fonts(w, f);
    out.push_back(std::move(w));
  }
  return out;
}

designs::Overlay copy_overlay(const designs::Overlay& source, std::string name,
                              std::optional<std::pair<std::int32_t, std::int32_t>> size) {
  designs::Overlay out;
  out.name = std::move(name);
  out.width = size ? size->first : source.width;
  out.height = size ? size->second : source.height;
  out.widgets = scale_widgets(source.widgets, source.width, source.height, out.width, out.height);
  out.updated_at = 0;
  if (source.design) {
    out.design = designs::DesignRef{source.design->id, source.design->scene, source.design->branded, false};
  }
  return out;
}

}  // namespace qv::overlays
