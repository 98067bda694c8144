#include "qv/log/limiters.hpp"

#include <algorithm>
#include <utility>

namespace qv::log {

std::optional<std::uint64_t> Pow2Counter::hit() {
  const std::uint64_t n = count_.fetch_add(1) + 1;
  if (n == 0 || (n & (n - 1)) != 0) return std::nullopt;
  return n;
}

std::optional<std::uint64_t> IntervalGate::pass() {
  std::lock_guard lock(mu_);
  const Instant now = clock_.now();
  if (last_ && now.since(*last_) < interval_) {
    ++held_back_;
    return std::nullopt;
  }
  last_ = now;
  return std::exchange(held_back_, 0);
}

bool RecentWarnings::admit(std::string_view text) {
  std::lock_guard lock(mu_);
  if (std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return false;
  if (texts_.size() >= kCapacity) texts_.pop_front();
  texts_.emplace_back(text);
  return true;
}

void warn_once(std::string_view target, std::string_view text) {
  static RecentWarnings recent;
  if (recent.admit(text)) warn(target, text);
}

void FailureStreak::failed(std::string_view target, std::string_view first_message,
                           std::string_view still_message, Fields fields) {
  if (!warned_) {
    warned_ = true;
    warn(target, first_message, fields);
    return;
  }
  debug(target, still_message, fields);
}

}  // namespace qv::log
