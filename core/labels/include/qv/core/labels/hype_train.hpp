#pragma once
// The hype train: support events that arrive within a time window start a train once
// enough of them come, and every further event pushes its end out, up to a limit.
// Plain value; the engine's label code changes it from one place at a time. Times are
// Unix ms passed in by the caller.
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/event.hpp"

namespace qv::labels {

struct Contribution {
  std::string key;  // contributor_key
  std::string name;
  std::optional<std::string> source_id;
  std::int64_t at = 0;
  friend bool operator==(const Contribution&, const Contribution&) = default;
};

struct RunningTrain {
  std::vector<Contribution> contributions;
  std::int64_t ends_at = 0;
  friend bool operator==(const RunningTrain&, const RunningTrain&) = default;
};

struct HypeTrainStatus {
  bool active = false;
  std::uint32_t level = 0;
  std::uint32_t events = 0;
  std::uint32_t contributors = 0;
  std::optional<std::string> latest_actor;
  std::int64_t remaining_ms = 0;
  std::optional<std::int64_t> ends_at;
  std::uint32_t warmup_count = 0;
  std::uint32_t threshold = 0;
  friend bool operator==(const HypeTrainStatus&, const HypeTrainStatus&) = default;
};

struct HypeTrain {
  std::deque<Contribution> window;  // while no train runs, oldest first
  std::optional<RunningTrain> train;
  std::set<std::string, std::less<>> reversed_ids;
  // From the hype-train label's options; 0 in window, step or threshold counts as 1.
  std::uint32_t train_window_s = 120;
  std::uint32_t train_step_s = 15;
  std::uint32_t train_max_s = 300;
  std::uint32_t train_threshold = 3;

  // Only live support events of the last hour count.
  void on_event(const Event& event, std::int64_t now_ms);
  // Ends a train whose time is up and drops window contributions that are too old;
  // true when a train ended.
  bool expire(std::int64_t now_ms);
  // Takes a refunded payment out; a train that falls below the threshold is cancelled.
  void on_reversal(std::string_view source_id, std::int64_t now_ms);
  [[nodiscard]] HypeTrainStatus status(std::int64_t now_ms) const;

  friend bool operator==(const HypeTrain&, const HypeTrain&) = default;
};

// "{platform}:{id}", or "{platform}:name:{lower-case name}" without an id.
[[nodiscard]] std::string contributor_key(Platform platform, const std::optional<std::string>& id,
                                          std::string_view name);

// The label's template rendered with the running train's values (value, name, level,
// count, events, contributors, timer, latest); empty while no train runs or when the
// template does not parse.
[[nodiscard]] std::string hype_train_values(const HypeTrain& train, std::string_view label_template,
                                            std::int64_t now_ms);

}  // namespace qv::labels
