#include "qv/engine/features/edit_merge.hpp"

#include <chrono>

namespace qv::engine {

bool edit_continues_last(const EditMergeKey& key, const EditEntryStamp& last, Instant now) {
  if (!last.key || !(*last.key == key)) return false;
  const auto whole_seconds = std::chrono::duration_cast<std::chrono::seconds>(now.since(last.recorded_at)).count();
  if (last.long_merge && whole_seconds < 30) return true;
  return whole_seconds == 0;
}

}  // namespace qv::engine
