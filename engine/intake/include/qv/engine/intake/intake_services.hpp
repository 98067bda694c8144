#pragma once
// IntakeServices: what the intake's follow-ups ask of engine parts that live elsewhere
// (polls, goals and credits, labels, go-live bookkeeping, chat speech, the alert queue,
// moments and the studio's scene tasks). Every default does nothing, so a part that isn't
// wired in leaves its step out. Called from the pipeline task, never under a lock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/events/poll.hpp"
#include "qv/core/golive/destination_health.hpp"
#include "qv/core/show/scenes_config.hpp"
#include "qv/engine/intake/recent_moment.hpp"

namespace qv::engine {

class IntakeServices {
 public:
  virtual ~IntakeServices() = default;

  // --- native polls ----------------------------------------------------------------------
  // Sends the poll's results (none: the slot emptied meanwhile) to clients and overlays.
  virtual void publish_poll(const std::optional<qv::Poll>& results);
  // The bot's end-poll operation; its answer is of no interest here.
  [[nodiscard]] virtual boost::asio::awaitable<void> end_poll(std::string poll_id);

  // --- payments taken back ---------------------------------------------------------------
  // Both goal frames for the engine's goal list, the "state" one numbered `seq`.
  virtual void publish_goals(std::uint64_t seq);
  // Sends the end credits of the session.
  virtual void publish_credits();
  // Takes `amount` off the supporter's entry of the session's top-supporter list.
  virtual void take_back_support(std::string_view name, const Money& amount);
  [[nodiscard]] virtual boost::asio::awaitable<void> labels_on_event(Event event);

  // --- stream online and offline -----------------------------------------------------------
  virtual void reset_obs_link();
  virtual void post_discord_go_live(Platform platform, std::optional<std::string> title);
  [[nodiscard]] virtual boost::asio::awaitable<void> update_stream_labels();
  // The go-live supervisor's per-destination entries, copied into a new health record.
  [[nodiscard]] virtual std::vector<golive::DestinationHealthSnapshot> destination_snapshots();
  // Starts, as its own task, the writing of the moments since `since_ms` as chapters.
  virtual void post_youtube_chapters(std::int64_t since_ms);
  // Whether any packet hub is still sending output.
  [[nodiscard]] virtual bool any_hub_publishing();
  // The platforms all ended while output still runs; the supervisor closes the stats later.
  virtual void mark_platforms_ended_with_output();
  [[nodiscard]] virtual boost::asio::awaitable<void> publish_stream_stats();

  // --- chat removed by the platform --------------------------------------------------------
  // Removes the message's items (and, with `event_id`, that event's) from the in-memory
  // chat speech queue.
  virtual void drop_queued_chat_tts(Platform platform, std::string_view message_id,
                                    const std::optional<std::string>& event_id);
  virtual void drop_queued_chat_tts_for_user(Platform platform, std::string_view user_id);
  [[nodiscard]] virtual boost::asio::awaitable<void> drop_pending_tts_for_user(Platform platform, std::string user_id);
  // Republishes the approval list.
  [[nodiscard]] virtual boost::asio::awaitable<void> publish_tts_pending();
  // Takes the event's alerts out of the alert queue, saving and announcing the change.
  [[nodiscard]] virtual boost::asio::awaitable<void> remove_event_alerts(std::string event_id);

  // --- channel totals ----------------------------------------------------------------------
  virtual void publish_channel_totals();

  // --- chat speech and the show --------------------------------------------------------------
  // Reads a chat message aloud, now or after approval.
  [[nodiscard]] virtual boost::asio::awaitable<void> speak_chat(Event event);
  virtual void publish_moment(const RecentMoment& moment);
  // Adds the moment's stream marker; logs its own failure.
  [[nodiscard]] virtual boost::asio::awaitable<void> mark_moment(RecentMoment moment);
  // Starts the task that shows the BRB scene for `seconds` and switches back.
  virtual void start_ad_break_brb(const show::ScenesConfig& scenes, std::uint32_t seconds);
  // Starts the task of one matching scene rule (its position in the list and a copy).
  virtual void start_scene_rule(std::size_t position, const show::EventRule& rule);
  // Whether the rule fires for this event.
  [[nodiscard]] virtual bool scene_rule_matches(const show::EventRule& rule, const Event& event);
};

}  // namespace qv::engine
