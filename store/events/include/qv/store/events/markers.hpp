#pragma once
// Stream markers (the newest 20,000 ids kept) and watch minutes per platform account.
// Each operation is one write transaction. Blocking; any thread (normally the blocking
// pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::int64_t kMarkerCap = 20'000;
inline constexpr std::size_t kMarkerLabelChars = 200;
inline constexpr std::int64_t kWatchMinutesCap = 100'000'000;

struct WatchAccount {
  Platform platform = Platform::Twitch;
  std::string user_id;
};

// The label: at most 200 characters, control characters as spaces, trimmed.
[[nodiscard]] std::string clean_marker_label(std::string_view label);

[[nodiscard]] Result<studio::StreamMarker, StoreError> add_marker(Db& db, studio::MarkerKind kind,
                                                                  std::string_view label,
                                                                  std::optional<Platform> platform,
                                                                  std::optional<std::int64_t> stream_started_at,
                                                                  bool clip);
// A missing id is no error.
[[nodiscard]] Result<void, StoreError> mark_marker_clipped(Db& db, std::int64_t id);
// NotFound("marker") when no marker has that id.
[[nodiscard]] Result<void, StoreError> delete_marker(Db& db, std::int64_t id);
// Adds minutes to each account (capped once a row exists); all or none. The number of
// accounts written; an account listed twice is added twice.
[[nodiscard]] Result<std::uint64_t, StoreError> add_watch_minutes(Db& db, const std::vector<WatchAccount>& accounts,
                                                                  std::int64_t minutes);

}  // namespace qv::store
