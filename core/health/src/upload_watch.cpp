#include "qv/core/health/upload_watch.hpp"

#include <algorithm>

namespace qv::health {
namespace {

constexpr std::int64_t kSettleMs = 10'000;
constexpr std::int64_t kDownEveryMs = 6'000;
constexpr std::int64_t kCalmMs = 30'000;
constexpr std::uint64_t kProgressJudged = 9'999;

// now - then, saturating, so odd times from a caller cannot overflow.
std::int64_t since(std::int64_t now, std::int64_t then) {
  std::int64_t r = 0;
  if (!__builtin_sub_overflow(now, then, &r)) return r;
  return then < 0 ? INT64_MAX : INT64_MIN;
}

bool none_live(const UploadSnapshot& s) {
  return !s.entries.empty() && std::none_of(s.entries.begin(), s.entries.end(), [](const UploadEntry& e) { return e.live; });
}

}  // namespace

bool upload_struggling(const UploadSnapshot& previous, const UploadSnapshot& current) {
  if (current.lag_count > previous.lag_count) return true;
  if (current.strained && !previous.strained) return true;
  if (previous.entries.empty() || current.entries.empty()) return false;
  std::uint64_t compared = 0;
  std::uint64_t bad = 0;
  for (const UploadEntry& cur : current.entries) {
    auto prev = std::find_if(previous.entries.begin(), previous.entries.end(),
                             [&](const UploadEntry& e) { return e.name == cur.name; });
    if (prev == previous.entries.end() || !prev->live) continue;
    if (!cur.live || cur.progress_count < prev->progress_count) {
      ++compared;
      ++bad;
    } else if (cur.progress_count > kProgressJudged) {
      ++compared;
      if (cur.loss_count > prev->loss_count) ++bad;
    }
  }
  if (compared == 0) return false;
  if (compared == 1) return bad == 1;
  return 2 * bad > compared;
}

void UploadWatch::note(std::int64_t now_ms, const UploadSnapshot& snapshot) {
  if (!first_seen_at) first_seen_at = now_ms;
  if (!previous) {
    previous = snapshot;
    return;
  }
  const bool struggling = upload_struggling(*previous, snapshot);
  previous = snapshot;
  if (struggling && since(now_ms, *first_seen_at) >= kSettleMs) last_struggle_at = now_ms;
}

std::pair<bool, std::uint8_t> UploadWatch::step(std::int64_t now_ms, const UploadSnapshot& snapshot) {
  if (!first_seen_at) first_seen_at = now_ms;
  bool struggling = false;
  bool blocked = false;
  if (previous) {
    struggling = upload_struggling(*previous, snapshot);
    blocked = none_live(*previous);
  }
  previous = snapshot;
  if (none_live(snapshot)) blocked = true;
  if (since(now_ms, *first_seen_at) < kSettleMs) return {false, quality};
  if (struggling) {
    last_struggle_at = now_ms;
    if (quality > 40 && since(now_ms, last_change_at) >= kDownEveryMs) {
      quality = static_cast<std::uint8_t>(std::max(40, quality - 15));
      last_change_at = now_ms;
      return {true, quality};
    }
    return {false, quality};
  }
  if (!blocked && quality < 100 && since(now_ms, last_struggle_at) >= kCalmMs && since(now_ms, last_change_at) >= kCalmMs) {
    quality = static_cast<std::uint8_t>(std::min(100, quality + 10));
    last_change_at = now_ms;
    return {true, quality};
  }
  return {false, quality};
}

}  // namespace qv::health
