#pragma once
// AlertOutcome: what the alert path decided for one event, and the ring of the newest
// outcomes of the session so the user can ask why an event alerted or not. Plain values;
// the ring is guarded by whoever holds it.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::engine {

struct AlertOutcome {
  // The alert was handed to the alert queue.
  bool alerted = false;
  // Notes in the order they were added; empty when the alert played plainly.
  std::vector<std::string> reasons;

  bool operator==(const AlertOutcome&) const = default;
};

class AlertOutcomeRing {
 public:
  static constexpr std::size_t capacity = 500;

  // The oldest entry leaves once the ring is full.
  void record(std::string event_id, AlertOutcome outcome) {
    entries_.emplace_back(std::move(event_id), std::move(outcome));
    while (entries_.size() > capacity) entries_.pop_front();
  }
  [[nodiscard]] std::optional<AlertOutcome> find(std::string_view event_id) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->first == event_id) return it->second;
    }
    return std::nullopt;
  }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  std::deque<std::pair<std::string, AlertOutcome>> entries_;
};

}  // namespace qv::engine
