#pragma once
// A sliding-window request log per key: at most `limit` requests inside any `window`.
// Copies share one map (reference counted). Any thread; each call holds the one mutex
// for its whole run and waits on nothing else.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

namespace qv::server {

using MonoTime = std::chrono::steady_clock::time_point;

struct RateAllowed {
  std::uint64_t limit = 0;
  // Requests left in the current window after this one.
  std::uint64_t remaining = 0;
  friend bool operator==(const RateAllowed&, const RateAllowed&) = default;
};

struct RateLimited {
  std::uint64_t limit = 0;
  // Whole seconds until the oldest counted request leaves the window; at least 1.
  std::uint64_t retry_after = 1;
  friend bool operator==(const RateLimited&, const RateLimited&) = default;
};

using RateDecision = std::variant<RateAllowed, RateLimited>;

class RateLimiter {
 public:
  RateLimiter(std::uint64_t limit, std::chrono::nanoseconds window);

  // Counts the request when it is allowed; a limited one is not recorded, so knocking
  // while limited does not stretch the wait.
  [[nodiscard]] RateDecision hit(std::string_view key, MonoTime now) const;

  // Whether the key already has `limit` requests younger than the window. Changes nothing.
  [[nodiscard]] bool is_limited(std::string_view key, MonoTime now) const;

  [[nodiscard]] std::uint64_t limit() const { return limit_; }
  // Keys with a request log kept now.
  [[nodiscard]] std::size_t key_count() const;

 private:
  struct State;
  std::uint64_t limit_;
  std::chrono::nanoseconds window_;
  std::shared_ptr<State> state_;
};

}  // namespace qv::server
