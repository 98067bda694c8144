#pragma once
// Variation: one look of an alert rule (texts, media, sound, timing, layout, animation,
// optional custom HTML alert) and the condition under which it is chosen. Among the
// variations whose condition holds, the highest `priority` wins and `weight` draws
// between equals; the first variation without a condition is the rule's default look.
// The writers always write all nineteen members. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/alerts/condition.hpp"
#include "qv/core/alerts/custom_field.hpp"
#include "qv/core/looks/anim.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts {

// The animation of a variation that names none.
inline constexpr looks::Anim kDefaultVariationAnim{looks::AnimIn::Fade,  looks::AnimOut::Fade,
                                                   looks::AnimText::None, looks::AnimTextLoop::None,
                                                   400,                   350,
                                                   150};

struct Variation {
  std::string id;
  std::string name;
  std::optional<Condition> condition;
  std::int32_t priority = 0;
  std::uint32_t weight = 1;
  std::string title;
  std::string body;
  std::optional<std::string> image;
  std::optional<std::string> sound;
  std::uint8_t volume = 0;
  std::uint32_t duration_ms = 0;
  bool tts = false;
  std::string layout;
  std::string css;
  looks::Anim anim = kDefaultVariationAnim;
  bool custom_enabled = false;
  std::string html;
  std::vector<CustomField> fields;
  // Custom field key to the chosen value, any JSON; kept and written in key byte order.
  json::Object field_values;

  // The standard look: "Default", no condition, body "{message}", 70 % volume, 7 s,
  // layout "stack", fade in and out, no sound (alert_defaults.cpp).
  [[nodiscard]] static Variation default_named(std::string id, std::string title);

  bool operator==(const Variation&) const = default;
};
QV_JSON_RECORD(Variation,
               field("id", &Self::id),
               field("name", &Self::name),
               field("condition", &Self::condition),
               field("priority", &Self::priority),
               field("weight", &Self::weight, defaulted),
               field("title", &Self::title),
               field("body", &Self::body),
               field("image", &Self::image),
               field("sound", &Self::sound),
               field("volume", &Self::volume),
               field("duration_ms", &Self::duration_ms),
               field("tts", &Self::tts),
               field("layout", &Self::layout),
               field("css", &Self::css, defaulted),
               field("anim", &Self::anim, defaulted),
               field("custom_enabled", &Self::custom_enabled, defaulted),
               field("html", &Self::html, defaulted),
               field("fields", &Self::fields, defaulted),
               field("field_values", &Self::field_values, defaulted))

// Value-tree members of answers: each puts its list under its key, replacing what the
// object held there.
void json_map_put_variations(json::Object& object, const std::vector<Variation>& variations);
void json_map_put_fields(json::Object& object, const std::vector<CustomField>& fields);

}  // namespace qv::alerts
