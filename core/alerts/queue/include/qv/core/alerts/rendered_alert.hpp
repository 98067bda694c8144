#pragma once
// RenderedAlert: one alert ready to play, texts already filled in. Overlay pages get it
// as a value tree inside the alert frames; the saved alert queue keeps it as text.
// `image`, `sound`, `tts_text` and `tts_audio` are written as null when none; `anim`,
// `custom` and `design` are left out when none. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/alerts/custom_alert_render.hpp"
#include "qv/core/designs/alert_design_view.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/looks/anim.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts {

struct RenderedAlert {
  std::string alert_id;
  std::string event_id;
  std::string rule_id;
  std::string variation_id;
  // The event's `type` name, such as "follow" or "gift_batch".
  std::string kind;
  Platform platform = Platform::Twitch;
  std::string title;
  std::string body;
  std::optional<std::string> image;
  std::optional<std::string> sound;
  std::uint8_t volume = 0;
  std::uint32_t duration_ms = 0;
  std::string layout;
  std::string css;
  std::optional<std::string> tts_text;
  // Ready-made speech of tts_text; without it the overlay page speaks the text itself.
  std::optional<std::string> tts_audio;
  bool test = false;
  std::optional<looks::Anim> anim;
  std::optional<CustomAlertRender> custom;
  std::optional<designs::AlertDesignView> design;

  bool operator==(const RenderedAlert&) const = default;
};
QV_JSON_RECORD(RenderedAlert,
               field("alert_id", &Self::alert_id),
               field("event_id", &Self::event_id),
               field("rule_id", &Self::rule_id),
               field("variation_id", &Self::variation_id),
               field("kind", &Self::kind),
               field("platform", &Self::platform),
               field("title", &Self::title),
               field("body", &Self::body),
               field("image", &Self::image),
               field("sound", &Self::sound),
               field("volume", &Self::volume),
               field("duration_ms", &Self::duration_ms),
               field("layout", &Self::layout),
               field("css", &Self::css),
               field("tts_text", &Self::tts_text),
               field("tts_audio", &Self::tts_audio),
               field("test", &Self::test),
               field("anim", &Self::anim, defaulted, omit_if_none),
               field("custom", &Self::custom, defaulted, omit_if_none),
               field("design", &Self::design, defaulted, omit_if_none))

}  // namespace qv::alerts
