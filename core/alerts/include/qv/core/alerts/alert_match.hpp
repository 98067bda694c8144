#pragma once
// Which alert rule answers an event and which of its looks plays: the alertable-event
// test, conditions over events, the variation draw and the event types that can alert
// with the platforms that produce them. Pure functions; the random state is the
// caller's, seeded per event. Any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/alerts/variation.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/events/tier.hpp"

namespace qv::alerts {

// A rule and its chosen look; both point into the rules passed to find_alert_rule.
struct AlertMatch {
  const AlertRule* rule = nullptr;
  const Variation* variation = nullptr;
};

// Backfilled events never alert; of the rest only follows, raids, gift batches, platform
// gifts, paid messages, redemptions, subscriptions nobody gifted and captured tips do.
[[nodiscard]] bool can_alert(const Event& event);

// The first enabled rule in stored order that lists the event's type, allows its
// platform and has a look for it.
[[nodiscard]] std::optional<AlertMatch> find_alert_rule(std::span<const AlertRule> rules, const Event& event,
                                                        std::uint64_t& random_state);

// The highest-priority matching conditional look (drawn by weight among equals), else the
// first default look, else none.
[[nodiscard]] const Variation* choose_variation(const AlertRule& rule, const Event& event, std::uint64_t& random_state);

// The event's amount for the amount conditions: viewers, months, gifts, gift amount,
// reward cost, or money in major units. With a currency only money counts, and only in
// that currency (ASCII letters compared without case).
[[nodiscard]] std::optional<double> event_amount_in(const Event& event, std::optional<std::string_view> currency);

// The message the message conditions read: a subscription's or gift's message, a paid
// message's text, a tip's message or a redemption's input; none for other types.
[[nodiscard]] std::optional<std::string_view> event_message(const Event& event);

// Prime and tier 1 rank 1, tier 2 rank 2, tier 3 rank 3, a platform's own level 1.
[[nodiscard]] std::uint8_t tier_rank(const Tier& tier);

// The platforms that produce an alertable event type; empty for any other name.
[[nodiscard]] std::span<const Platform> alert_kind_platforms(std::string_view kind);

// The platforms a rule listing these kinds can fire on: twitch, youtube, kick, tips
// order, each once.
[[nodiscard]] std::vector<Platform> platforms_for_kinds(std::span<const std::string> kinds);

// One SplitMix64 step: advances the state and returns the mixed number.
[[nodiscard]] std::uint64_t next_alert_random(std::uint64_t& state);

// A fresh state for one event: the wall clock in nanoseconds XOR a process-wide counter
// that each call advances, so two events in the same nanosecond still differ.
[[nodiscard]] std::uint64_t seed_alert_random(std::uint64_t wall_clock_ns);

}  // namespace qv::alerts
