#include "qv/core/engage/giveaway.hpp"

#include "qv/core/chat/chat_command.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/thousands.hpp"
#include "viewer_rules.hpp"

namespace qv::engage {

bot::GiveawayEntry GiveawayEntry::shown() const { return {platform, user_id, login, display_name, tickets}; }

Giveaway Giveaway::create(std::string id, GiveawayDraft draft, std::int64_t started_at) {
  Giveaway g;
  g.id = std::move(id);
  g.prize = std::move(draft.prize);
  g.keyword = std::move(draft.keyword);
  g.cost = draft.cost;
  g.subscriber_bonus = draft.subscriber_bonus;
  g.started_at = started_at;
  return g;
}

bool Giveaway::is_entry_message(std::string_view message) const {
  const auto command = chat::parse_chat_command(message);
  return command && ascii_iequal(command->word, keyword);
}

Result<void, EntryRefusal> Giveaway::can_enter(std::string_view key, const Actor& viewer) const {
  if (!open || ended) return fail(EntryRefusal::Closed);
  if (!may_be_credited(viewer)) return fail(EntryRefusal::NotAllowed);
  if (entered.contains(std::string(key))) return fail(EntryRefusal::AlreadyEntered);
  if (entries.size() >= kMaxGiveawayEntries) return fail(EntryRefusal::Full);
  return {};
}

Result<GiveawayEntry, EntryRefusal> Giveaway::enter(std::string_view key, const Actor& viewer, std::uint64_t paid) {
  QV_TRY(can_enter(key, viewer));
  constexpr RoleFlags kSubscriberRoles = roles::SUBSCRIBER | roles::MEMBER | roles::FOUNDER;
  const bool bonus = subscriber_bonus && (viewer.roles & kSubscriberRoles) != 0;
  GiveawayEntry entry{.user_id = viewer.id.value_or(""),
                      .login = viewer.login.value_or(viewer.display_name),
                      .display_name = viewer.display_name,
                      .key = std::string(key),
                      .paid = paid,
                      .platform = viewer.platform,
                      .tickets = static_cast<std::uint8_t>(bonus ? 2 : 1)};
  entered.insert(entry.key);
  entries.push_back(entry);
  return entry;
}

GiveawayView Giveaway::view() const {
  GiveawayView v;
  v.id = id;
  v.prize = prize;
  v.keyword = keyword;
  v.cost = cost;
  v.subscriber_bonus = subscriber_bonus;
  v.started_at = started_at;
  v.open = open;
  v.ended = ended;
  v.entries = entries.size();
  for (const GiveawayEntry& e : entries) v.tickets += e.tickets;
  for (auto it = entries.rbegin(); it != entries.rend() && v.entrants.size() < kMaxListedEntrants; ++it)
    v.entrants.push_back(it->shown());
  for (const GiveawayEntry& w : winners) v.winners.push_back(w.shown());
  return v;
}

GiveawayPublicView Giveaway::public_view() const {
  GiveawayPublicView v{id, prize, keyword, open, entries.size(), std::nullopt};
  if (!winners.empty()) v.winner = winners.back().shown();
  return v;
}

std::string giveaway_announcement(const Giveaway& giveaway) {
  std::string text = "Giveaway: " + giveaway.prize + "! Type " + giveaway.keyword + " to enter.";
  if (giveaway.cost > 0) text += " It costs " + format_thousands(giveaway.cost) + " points.";
  if (giveaway.subscriber_bonus) text += " Subscribers get 2 entries.";
  return text;
}

}  // namespace qv::engage
