#include "qv/engine/commands/duel_book.hpp"

namespace qv::engine {

std::optional<std::string> DuelBook::offer(engage::PendingDuel duel, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  return engage::add_duel(table_, std::move(duel), now_ms);
}

std::optional<engage::PendingDuel> DuelBook::take(std::string_view platform, std::string_view key,
                                                  std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  return engage::take_duel(table_, platform, key, now_ms);
}

}  // namespace qv::engine
