#pragma once
// The duels waiting for the challenged viewer's answer, for the whole program. Not saved:
// a restart forgets them. Any thread; the lock is held for one operation only, never
// across a wait.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/engage/duel_table.hpp"

namespace qv::engine {

class DuelBook {
 public:
  // Drops the lapsed duels, then adds this one or gives the refusal sentence.
  [[nodiscard]] std::optional<std::string> offer(engage::PendingDuel duel, std::int64_t now_ms);
  // Drops the lapsed duels, then removes and returns the first one on that platform
  // waiting for `key` (ASCII case ignored).
  [[nodiscard]] std::optional<engage::PendingDuel> take(std::string_view platform, std::string_view key,
                                                        std::int64_t now_ms);

 private:
  std::mutex mutex_;
  engage::DuelTable table_;
};

}  // namespace qv::engine
