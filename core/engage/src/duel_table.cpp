#include "qv/core/engage/duel_table.hpp"

#include <algorithm>

#include "qv/text/ascii_case.hpp"

namespace qv::engage {

void prune_duels(DuelTable& table, std::int64_t now_ms) {
  std::erase_if(table.duels, [&](const PendingDuel& d) { return d.expires_at_ms <= now_ms; });
}

std::optional<std::string> add_duel(DuelTable& table, PendingDuel duel, std::int64_t now_ms) {
  prune_duels(table, now_ms);
  if (table.duels.size() >= kMaxPendingDuels) return "Too many duels at once; try again in a minute.";
  for (const PendingDuel& d : table.duels)
    if (d.platform == duel.platform && d.challenger == duel.challenger) return "You already have a duel waiting.";
  for (const PendingDuel& d : table.duels)
    if (ascii_iequal(d.target, duel.target)) return "They already have a duel waiting.";
  table.duels.push_back(std::move(duel));
  return std::nullopt;
}

std::optional<PendingDuel> take_duel(DuelTable& table, std::string_view platform, std::string_view viewer,
                                     std::int64_t now_ms) {
  prune_duels(table, now_ms);
  const auto it = std::ranges::find_if(
      table.duels, [&](const PendingDuel& d) { return d.platform == platform && ascii_iequal(d.target, viewer); });
  if (it == table.duels.end()) return std::nullopt;
  PendingDuel taken = std::move(*it);
  table.duels.erase(it);
  return taken;
}

}  // namespace qv::engage
