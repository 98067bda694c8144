#pragma once
// Ways to keep a repeating record from flooding the log.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qv/log.hpp"
#include "qv/time/clock.hpp"

namespace qv::log {

// Counts occurrences and lets the 1st, 2nd, 4th, 8th, … through. Any thread.
class Pow2Counter {
 public:
  // Counts one; returns the new count when it is a power of two, else none.
  [[nodiscard]] std::optional<std::uint64_t> hit();
  [[nodiscard]] std::uint64_t count() const { return count_.load(); }

 private:
  std::atomic<std::uint64_t> count_{0};
};

// Lets one occurrence through per interval and counts the rest. Any thread.
class IntervalGate {
 public:
  IntervalGate(std::chrono::nanoseconds interval, const Clock& clock) : interval_(interval), clock_(clock) {}

  // When this occurrence may be logged: how many were held back since the last one that
  // was. None when it must be left out (and it is counted).
  [[nodiscard]] std::optional<std::uint64_t> pass();

 private:
  std::chrono::nanoseconds interval_;
  const Clock& clock_;
  std::mutex mu_;
  std::optional<Instant> last_;
  std::uint64_t held_back_ = 0;
};

// The recently logged once-only warnings: up to 256 texts, oldest dropped first. Any thread.
class RecentWarnings {
 public:
  static constexpr std::size_t kCapacity = 256;
  // True when `text` was not among the recent ones (it is now); the caller then logs it.
  [[nodiscard]] bool admit(std::string_view text);

 private:
  std::mutex mu_;
  std::deque<std::string> texts_;
};

// Logs `text` at warn unless the same text is among the recently logged once-only
// warnings of the process.
void warn_once(std::string_view target, std::string_view text);

// A run of failures: the first is a warning, the later ones debug records, until a
// success ends the run. Owned by one task; not for concurrent use.
class FailureStreak {
 public:
  void failed(std::string_view target, std::string_view first_message, std::string_view still_message,
              Fields fields = {});
  void succeeded() { warned_ = false; }
  [[nodiscard]] bool warned() const { return warned_; }

 private:
  bool warned_ = false;
};

}  // namespace qv::log
