#pragma once
// What the intake's follow-ups remember between events: how often each platform went
// on or off line, the open stream health record, the payments already taken back this
// session, the recent moments, the chat-spike counter, the running scene rules and the
// lock that serialises channel-total changes with their saving. One per engine, shared
// by the pipeline task and its readers. Any thread: each part has its own lock, never
// held across a wait (except `totals_lock`, an async lock).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qv/core/events/chat_spike_detector.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/golive/stream_health.hpp"
#include "qv/engine/intake/recent_moment.hpp"
#include "qv/rt/async_mutex.hpp"

namespace qv::engine {

class FollowupState {
 public:
  static constexpr std::size_t kRecentMomentsMax = 50;

  // Twitch, YouTube and Kick: how often each went on or off line; 0 for the others.
  [[nodiscard]] std::uint64_t live_changes(Platform platform) const;
  void count_live_change(Platform platform);

  // True the first time `event_id` is taken back (and remembers it).
  [[nodiscard]] bool first_reversal(const std::string& event_id);
  // A new session starts with nothing taken back.
  void forget_reversals();

  // Appends the moment, dropping the oldest beyond 50.
  void add_moment(RecentMoment moment);
  [[nodiscard]] std::vector<RecentMoment> recent_moments() const;

  [[nodiscard]] ChatSpikeDetector::Observation note_chat(std::int64_t now_ms, std::uint32_t factor,
                                                         std::uint32_t minimum);

  void note_rule_running(std::size_t position);
  [[nodiscard]] std::set<std::size_t> running_rules() const;

  // The open stream health record; `health_mutex` guards it.
  mutable std::mutex health_mutex;
  std::optional<golive::StreamHealthRecord> health;

  // Serialises every change of the channel totals with their saving.
  rt::AsyncMutex totals_lock;

 private:
  std::array<std::atomic<std::uint64_t>, 3> live_changes_{};
  std::mutex reversed_mutex_;
  std::set<std::string> reversed_;
  mutable std::mutex moments_mutex_;
  std::deque<RecentMoment> moments_;
  std::mutex spike_mutex_;
  ChatSpikeDetector spike_;
  mutable std::mutex rules_mutex_;
  std::set<std::size_t> running_rules_;
};

}  // namespace qv::engine
