#pragma once
// The stream health history: the five newest StreamHealthRecords, newest first, kept as
// one settings row. Load and save are separate store operations; nothing is locked in
// between. Blocking; any thread (normally the blocking pool).
#include <cstddef>
#include <vector>

#include "qv/core/golive/stream_health.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::size_t kStreamHealthKept = 5;

using StreamHealthHistory = std::vector<golive::StreamHealthRecord>;

// No row is an empty history; a row that is not such an array fails with Json.
[[nodiscard]] Result<StreamHealthHistory, StoreError> load_stream_health(Db& db);
// Writes the list as given; callers order and trim it.
[[nodiscard]] Result<void, StoreError> save_stream_health(Db& db, const StreamHealthHistory& history);
// Adds or replaces the record of one stream, keeping the five newest.
[[nodiscard]] Result<void, StoreError> record_stream_health(Db& db, golive::StreamHealthRecord record);
// The newest records, at most `limit` and at most five.
[[nodiscard]] Result<StreamHealthHistory, StoreError> recent_stream_health(Db& db, std::size_t limit);
// Every record still live ended with the program: an unclean end. Writes only if one was.
[[nodiscard]] Result<void, StoreError> mark_unclean_ends(Db& db);

}  // namespace qv::store
