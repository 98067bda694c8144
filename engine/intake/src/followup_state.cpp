#include "qv/engine/intake/followup_state.hpp"

namespace qv::engine {

namespace {

std::optional<std::size_t> counter_index(Platform platform) {
  switch (platform) {
    case Platform::Twitch:
      return 0;
    case Platform::YouTube:
      return 1;
    case Platform::Kick:
      return 2;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::uint64_t FollowupState::live_changes(Platform platform) const {
  auto index = counter_index(platform);
  return index ? live_changes_[*index].load() : 0;
}

void FollowupState::count_live_change(Platform platform) {
  if (auto index = counter_index(platform)) live_changes_[*index].fetch_add(1);
}

bool FollowupState::first_reversal(const std::string& event_id) {
  std::lock_guard lock(reversed_mutex_);
  return reversed_.insert(event_id).second;
}

void FollowupState::forget_reversals() {
  std::lock_guard lock(reversed_mutex_);
  reversed_.clear();
}

void FollowupState::add_moment(RecentMoment moment) {
  std::lock_guard lock(moments_mutex_);
  moments_.push_back(std::move(moment));
  while (moments_.size() > kRecentMomentsMax) moments_.pop_front();
}

std::vector<RecentMoment> FollowupState::recent_moments() const {
  std::lock_guard lock(moments_mutex_);
  return {moments_.begin(), moments_.end()};
}

ChatSpikeDetector::Observation FollowupState::note_chat(std::int64_t now_ms, std::uint32_t factor,
                                                       std::uint32_t minimum) {
  std::lock_guard lock(spike_mutex_);
  return spike_.observe(now_ms, factor, minimum);
}

void FollowupState::note_rule_running(std::size_t position) {
  std::lock_guard lock(rules_mutex_);
  running_rules_.insert(position);
}

std::set<std::size_t> FollowupState::running_rules() const {
  std::lock_guard lock(rules_mutex_);
  return running_rules_;
}

}  // namespace qv::engine
