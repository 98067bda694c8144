#pragma once
// Whether the upload of a live output struggles, judged from two successive snapshots,
// and the watch state per output that remembers the last struggle and drives the
// automatic quality level (100, 85, 70, 55, 40 going down; +10 back up after calm).
// Plain values; the live-watch task owns one per watched output.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::health {

// One destination of an output, paired between snapshots by `name`.
struct UploadEntry {
  std::string name;
  std::uint64_t loss_count = 0;      // a rise counts against the destination
  std::uint64_t progress_count = 0;  // a fall (a restart) counts against it
  bool live = false;
  friend bool operator==(const UploadEntry&, const UploadEntry&) = default;
};

struct UploadSnapshot {
  std::vector<UploadEntry> entries;
  std::uint64_t lag_count = 0;  // any rise means struggling
  bool strained = false;        // turning on means struggling
  friend bool operator==(const UploadSnapshot&, const UploadSnapshot&) = default;
};

[[nodiscard]] bool upload_struggling(const UploadSnapshot& previous, const UploadSnapshot& current);

// A time long past, far enough from the limit that now minus it cannot overflow.
inline constexpr std::int64_t kLongAgoMs = INT64_MIN / 2;

struct UploadWatch {
  std::optional<std::int64_t> first_seen_at;
  std::optional<UploadSnapshot> previous;
  std::int64_t last_struggle_at = kLongAgoMs;
  // The quality governor's own members.
  std::int64_t last_change_at = kLongAgoMs;
  std::uint8_t quality = 100;  // percent, 40 to 100

  // Keeps the snapshot and notes a struggle (not in the first 10 s of watching).
  void note(std::int64_t now_ms, const UploadSnapshot& snapshot);
  // Steps the quality governor; gives (changed, quality).
  [[nodiscard]] std::pair<bool, std::uint8_t> step(std::int64_t now_ms, const UploadSnapshot& snapshot);

  friend bool operator==(const UploadWatch&, const UploadWatch&) = default;
};

// The quality governor works on the same watch state.
using AutoQuality = UploadWatch;

}  // namespace qv::health
