#pragma once
// Whether a new studio edit folds into the last entry of the edit history instead of
// adding one: same key, recorded under a second ago (or under 30 s for an entry that
// asked for the long window). Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/time/instant.hpp"

namespace qv::engine {

struct EditMergeKey {
  std::string label;
  std::string kind;
  std::uint64_t number = 0;
  friend bool operator==(const EditMergeKey&, const EditMergeKey&) = default;
};

// What the merge looks at in a history entry.
struct EditEntryStamp {
  std::optional<EditMergeKey> key;
  Instant recorded_at;
  bool long_merge = false;
};

// `now` is a monotonic reading; one before the entry's counts as no time passed.
[[nodiscard]] bool edit_continues_last(const EditMergeKey& key, const EditEntryStamp& last,
                                       Instant now = Instant::now());

}  // namespace qv::engine
