#include "qv/engine/intake/show_followups.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qv/core/show/markers.hpp"
#include "qv/engine/features/live_since.hpp"
#include "qv/ulid.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

bool stream_is_live(const Engine& engine) {
  auto config = engine.read_pipeline_state();
  std::map<Platform, std::uint8_t> flags;
  for (const auto& [platform, live] : config->live) {
    if (live) flags[platform] = kPlatformLive;
  }
  return live_since(config->session.started_at, flags).has_value();
}

asio::awaitable<void> note_moments(FollowupContext context, Event event, bool first_chatter) {
  const show::MomentsConfig config = context.engine.state().studio.moments.get();
  const std::string currency = context.engine.settings().currency;
  if (auto moment = show::moment_for_event(config, event, currency, first_chatter)) {
    RecentMoment recent{new_ulid(), moment->label, std::nullopt, event.received_at, moment->platform, moment->kind};
    context.state->add_moment(recent);
    context.services->publish_moment(recent);
    if (config.markers) co_await context.services->mark_moment(std::move(recent));
  }
  const bool live_chat = event.origin == EventOrigin::Live && std::holds_alternative<kinds::ChatMessage>(event.kind);
  if (!live_chat || !config.markers || !stream_is_live(context.engine)) co_return;
  const auto seen = context.state->note_chat(event.received_at, config.spike_factor, config.spike_min);
  if (!seen.spike) co_return;
  RecentMoment spike;
  spike.label = "Chat spike: " + std::to_string(seen.count) + " messages in 30 seconds";
  spike.at_ms = event.received_at;
  spike.platform = event.platform;
  spike.kind = studio::MarkerKind::ChatSpike;
  co_await context.services->mark_moment(std::move(spike));
}

void start_scene_tasks(const FollowupContext& context, const Event& event) {
  const show::ScenesConfig scenes = context.engine.state().studio.scenes.get();
  if (const auto* ad = std::get_if<kinds::AdBreak>(&event.kind); ad != nullptr && scenes.brb_on_ads && scenes.brb_scene) {
    context.services->start_ad_break_brb(scenes, ad_break_brb_seconds(ad->seconds));
  }
  for (std::size_t i = 0; i < scenes.event_rules.size(); ++i) {
    const show::EventRule& rule = scenes.event_rules[i];
    if (!context.services->scene_rule_matches(rule, event)) continue;
    context.state->note_rule_running(i);
    context.services->start_scene_rule(i, rule);
  }
}

}  // namespace

std::uint32_t ad_break_brb_seconds(std::uint32_t seconds) {
  return std::clamp(seconds, kAdBreakBrbMinS, kAdBreakBrbMaxS);
}

asio::awaitable<void> show_followups(FollowupContext context, Event event, bool first_chatter) {
  co_await note_moments(context, event, first_chatter);
  if (event.origin == EventOrigin::Live) start_scene_tasks(context, event);
}

}  // namespace qv::engine
