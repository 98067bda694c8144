#pragma once
// AlertPipeline: the alert path of one stored event. Live events count towards the
// session tally, goals, loyalty bonuses and labels; then the path decides whether and why
// the event alerts, picks the rule and look, renders the alert with the active design,
// settles its speech, queues it, parks a held message for approval and records the
// outcome. Never fails outwardly: bookkeeping failures are logged.
// Runtime tasks; one call per event, in arrival order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/alerts/alert_outcome.hpp"
#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/alerts/alert_services.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/locked.hpp"
#include "qv/engine/pipeline_state.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/store/db.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

namespace alert_notes {
inline constexpr std::string_view kUnconfirmedPayment = "The payment isn't confirmed yet, so it didn't alert.";
inline constexpr std::string_view kBackfilled = "It arrived after a reconnect, so it went to the feed without an alert.";
inline constexpr std::string_view kNotAlertKind = "This kind of event doesn't show an alert.";
inline constexpr std::string_view kTestAlertsOff = "Test alerts are turned off in settings.";
inline constexpr std::string_view kWaitingApproval = "The message is waiting for TTS approval.";
inline constexpr std::string_view kPanicSkip = "panic mode paused TTS";
inline constexpr std::string_view kDesignSilent = "the alert design doesn't read messages aloud";
}  // namespace alert_notes

// "No turned-on alert rule covers {kind} on {platform}." with underscores of the kind
// read as spaces and the platform's display name.
[[nodiscard]] std::string no_rule_note(const Event& event);
// The key under which a design test remembers its looks: the source id cut at its first
// "#", when that is at least 12 characters and starts with "design-test-".
[[nodiscard]] std::optional<std::string> design_test_key(const Event& event);

// Reads the rules, goals, test-alert switch, speech policy, chat filter, loyalty
// settings, panic flag and active design from the engine's shared record; keeps the
// outcome ring itself. The engine and `clock` outlive the pipeline.
class AlertPipeline {
 public:
  AlertPipeline(const Engine& engine, const Clock& clock, std::shared_ptr<AlertServices> services,
                std::shared_ptr<AlertQueueService> queue);

  [[nodiscard]] boost::asio::awaitable<void> alerts_on_event(Event event);
  // Both goal frames for the current list: "state" numbered `seq`, then "goals".
  void publish_goals(std::uint64_t seq);

  // A copy of the rules in stored order.
  [[nodiscard]] std::vector<alerts::AlertRule> alert_rules() const;
  [[nodiscard]] std::optional<AlertOutcome> alert_outcome(std::string_view event_id) const;

  [[nodiscard]] AlertQueueService& queue() { return *queue_; }

 private:
  [[nodiscard]] boost::asio::awaitable<void> count_goals(const Event& event);
  [[nodiscard]] boost::asio::awaitable<void> pay_loyalty(const Event& event);
  [[nodiscard]] boost::asio::awaitable<void> park_for_approval(const Event& event, std::string text);

  std::shared_ptr<store::Db> db_;
  FrameHub& hub_;
  const Clock& clock_;
  std::shared_ptr<AlertServices> services_;
  std::shared_ptr<AlertQueueService> queue_;
  RwLocked<PipelineState>& config_;
  mutable Locked<AlertOutcomeRing> outcomes_;
};

}  // namespace qv::engine
