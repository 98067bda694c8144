#include "qv/server/auth/rate_limiter.hpp"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace qv::server {
namespace {

// Beyond this many keys, a new key first sweeps out the ones whose window has passed.
constexpr std::size_t kPruneAbove = 1024;

}  // namespace

struct RateLimiter::State {
  std::mutex mutex;
  std::map<std::string, std::deque<MonoTime>, std::less<>> log;
};

RateLimiter::RateLimiter(std::uint64_t limit, std::chrono::nanoseconds window)
    : limit_(limit), window_(window), state_(std::make_shared<State>()) {}

RateDecision RateLimiter::hit(std::string_view key, MonoTime now) const {
  // A stamp in the future has no measurable age and counts as fresh.
  auto expired = [&](MonoTime stamp) { return stamp <= now && now - stamp >= window_; };
  std::lock_guard lock(state_->mutex);
  auto& log = state_->log;
  if (log.size() > kPruneAbove && log.find(key) == log.end()) {
    std::erase_if(log, [&](const auto& entry) { return entry.second.empty() || expired(entry.second.back()); });
  }
  auto it = log.find(key);
  if (it == log.end()) it = log.emplace(std::string(key), std::deque<MonoTime>{}).first;
  auto& stamps = it->second;
  while (!stamps.empty() && expired(stamps.front())) stamps.pop_front();
  if (stamps.size() < limit_) {
    stamps.push_back(now);
    return RateAllowed{limit_, limit_ - stamps.size()};
  }
  if (stamps.empty()) {  // a limit of 0 refuses everything for a whole window
    const auto whole = std::chrono::ceil<std::chrono::seconds>(window_).count();
    return RateLimited{limit_, whole < 1 ? 1 : static_cast<std::uint64_t>(whole)};
  }
  const MonoTime oldest = stamps.front();
  const auto age = oldest <= now ? now - oldest : std::chrono::nanoseconds::zero();
  const auto left = window_ - std::chrono::duration_cast<std::chrono::nanoseconds>(age);
  std::uint64_t seconds = 1;
  if (left > std::chrono::nanoseconds::zero()) {
    const auto whole = std::chrono::ceil<std::chrono::seconds>(left).count();
    seconds = whole < 1 ? 1 : static_cast<std::uint64_t>(whole);
  }
  return RateLimited{limit_, seconds};
}

std::size_t RateLimiter::key_count() const {
  std::lock_guard lock(state_->mutex);
  return state_->log.size();
}

bool RateLimiter::is_limited(std::string_view key, MonoTime now) const {
  std::lock_guard lock(state_->mutex);
  const auto it = state_->log.find(key);
  if (it == state_->log.end()) return false;
  std::uint64_t fresh = 0;
  for (MonoTime stamp : it->second) {
    if (stamp > now || now - stamp < window_) ++fresh;
  }
  return fresh >= limit_;
}

}  // namespace qv::server
