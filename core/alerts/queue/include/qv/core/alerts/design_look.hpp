#pragma once
// An alert design's look for an event: which look fits (by event key, with per-platform
// overrides and family fallbacks), how it fills a rendered alert, how big the alert
// feels and whether the look reads the message aloud. Pure functions; any thread.
#include <optional>

#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/core/designs/event_key.hpp"
#include "qv/core/designs/event_looks.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/looks/tts.hpp"

namespace qv::alerts {

struct LookChoice {
  // The event's own key, also when the look came from a fallback key.
  designs::LookKey key{};
  // Points into the design content passed in.
  const designs::DesignVariation* variation = nullptr;
};

// follow, raid, member (YouTube subscriptions), sub or resub (from 2 months), gift,
// kicks / jewels / bits, superchat, tip, redeem; none for other events.
[[nodiscard]] std::optional<designs::LookKey> event_look_key(const Event& event);

// The look of an alert design for the event; none for other designs or when the first
// key present has no look that fits.
[[nodiscard]] std::optional<LookChoice> look_for(const designs::AlertContent& content, const Event& event);
[[nodiscard]] std::optional<LookChoice> look_for(const designs::DesignContent& content, const Event& event);

// Fills texts, media, sound, timing, layout "design", CSS and the design view from the
// look. An alert with a custom HTML block is left as it is.
void render_alert_text(RenderedAlert& alert, const designs::Design& design, designs::LookKey key,
                       const designs::DesignVariation& variation, const Event& event);

// 0.6 to 2.0 from the event's amount against a per-currency reference; 1.0 without one.
[[nodiscard]] float alert_intensity(const Event& event);

// Off when the look's speech is off; gifts and money only from `min_amount` up.
[[nodiscard]] bool look_reads_aloud(const looks::Tts& tts, const Event& event);

}  // namespace qv::alerts
