#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <variant>

#include "qv/core/show/credits.hpp"  // Credits::add_event, reverse_tip, build_credits
#include "qv/text/white_space.hpp"
#include "sums.hpp"

namespace qv::show {
namespace {

using detail::ascii_lower;
using detail::sat_add;

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

// Trimmed display name; empty means no entry. Gifts and tips credit anonymous givers.
std::string credit_name(const Actor& a, bool anonymous_allowed) {
  if (a.anonymous) return anonymous_allowed ? "Anonymous" : std::string{};
  return std::string(trim_unicode_ws(a.display_name));
}

template <class Entry>
Entry* find_entry(std::vector<Entry>& list, Platform p, std::string_view name) {
  for (Entry& e : list) {
    if (e.platform == p && same_name(e.name, name)) return &e;
  }
  return nullptr;
}

// Finds the entry, or appends a fresh one while the list has room.
template <class Entry>
std::pair<Entry*, bool> find_or_add(std::vector<Entry>& list, Platform p, const std::string& name) {
  if (Entry* e = find_entry(list, p, name)) return {e, false};
  if (list.size() >= kCreditsListMax) return {nullptr, false};
  Entry fresh;
  fresh.platform = p;
  fresh.name = name;
  list.push_back(std::move(fresh));
  return {&list.back(), true};
}

template <class Entry, class Key>
void sort_by(std::vector<Entry>& list, Key key) {
  std::stable_sort(list.begin(), list.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
}

__int128 positive_sum(const CreditTipper& t) {
  __int128 sum = 0;
  for (const Money& m : t.amounts) {
    if (m.minor > 0) sum += m.minor;
  }
  return sum;
}

void sort_lists(Credits& c) {
  sort_by(c.subs, [](const CreditSub& e) { return std::make_pair(-static_cast<std::int64_t>(e.months), ascii_lower(e.name)); });
  sort_by(c.gifters, [](const CreditGifter& e) { return std::make_pair(-static_cast<std::int64_t>(e.gifts), ascii_lower(e.name)); });
  sort_by(c.raiders, [](const CreditRaider& e) { return std::make_pair(-static_cast<std::int64_t>(e.viewers), ascii_lower(e.name)); });
  sort_by(c.mods, [](const CreditName& e) { return ascii_lower(e.name); });
  std::stable_sort(c.tippers.begin(), c.tippers.end(), [](const CreditTipper& a, const CreditTipper& b) {
    const __int128 sa = positive_sum(a);
    const __int128 sb = positive_sum(b);
    if (sa != sb) return sa > sb;
    const unsigned __int128 ga = static_cast<unsigned __int128>(a.bits) + a.kicks + a.jewels;
    const unsigned __int128 gb = static_cast<unsigned __int128>(b.bits) + b.kicks + b.jewels;
    if (ga != gb) return ga > gb;
    return ascii_lower(a.name) < ascii_lower(b.name);
  });
}

void add_amount(std::vector<Money>& amounts, const Money& m) {
  for (Money& have : amounts) {
    if (have.currency != m.currency) continue;
    std::int64_t r = 0;
    if (__builtin_add_overflow(have.minor, m.minor, &r)) {
      r = m.minor > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    have.minor = r;
    return;
  }
  amounts.push_back(m);
}

bool add_plain(std::vector<CreditName>& list, Platform p, const Actor& a) {
  const std::string name = credit_name(a, false);
  if (name.empty()) return false;
  return find_or_add(list, p, name).second;
}

bool add_tip(Credits& c, Platform p, const Actor& a, const Money& money) {
  const std::string name = credit_name(a, true);
  if (name.empty()) return false;
  CreditTipper* t = find_or_add(c.tippers, p, name).first;
  if (t == nullptr) return false;
  add_amount(t->amounts, money);
  return true;
}

}  // namespace

bool Credits::add_event(const Event& e) {
  if (e.origin != EventOrigin::Live) return false;
  if (!started_at) started_at = e.occurred_at;
  const Platform p = e.platform;
  const bool changed = std::visit(
      [&](const auto& k) -> bool {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::ChatMessage>) {
          const RoleFlags r = k.actor.roles;
          if ((r & roles::MODERATOR) == 0 || (r & (roles::BROADCASTER | roles::BOT)) != 0) return false;
          return add_plain(mods, p, k.actor);
        } else if constexpr (std::is_same_v<K, kinds::Follow>) {
          return add_plain(followers, p, k.actor);
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          const std::string name = credit_name(k.from, false);
          if (name.empty()) return false;
          auto [entry, fresh] = find_or_add(raiders, p, name);
          if (entry == nullptr) return false;
          entry->viewers = fresh ? k.viewers : sat_add(entry->viewers, k.viewers);
          return true;
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          if (k.gifted_by) return false;
          const std::string name = credit_name(k.actor, false);
          if (name.empty()) return false;
          const std::uint32_t months = std::max<std::uint32_t>(k.months, 1);
          auto [entry, fresh] = find_or_add(subs, p, name);
          if (entry == nullptr) return false;
          if (!fresh && entry->months >= months) return false;
          entry->months = months;
          return true;
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          if (k.count == 0) return false;
          const std::string name = credit_name(k.gifter, true);
          if (name.empty()) return false;
          auto [entry, fresh] = find_or_add(gifters, p, name);
          if (entry == nullptr) return false;
          entry->gifts = fresh ? k.count : sat_add(entry->gifts, k.count);
          return true;
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.amount == 0) return false;
          const std::string name = credit_name(k.actor, true);
          if (name.empty()) return false;
          auto [entry, fresh] = find_or_add(tippers, p, name);
          if (entry == nullptr) return false;
          switch (k.value.unit.kind) {
            case PlatformUnit::Kind::Bits: entry->bits = sat_add(entry->bits, k.value.amount); return true;
            case PlatformUnit::Kind::Kicks: entry->kicks = sat_add(entry->kicks, k.value.amount); return true;
            case PlatformUnit::Kind::Jewels: entry->jewels = sat_add(entry->jewels, k.value.amount); return true;
            case PlatformUnit::Kind::Other: return fresh;
          }
          return fresh;
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          return add_tip(*this, p, k.actor, k.money);
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.status != PaymentStatus::Captured) return false;
          return add_tip(*this, p, k.actor, k.money);
        } else {
          return false;
        }
      },
      e.kind);
  if (changed) sort_lists(*this);
  return changed;
}

bool Credits::reverse_tip(Platform platform, const Actor& actor, const Money& amount) {
  const std::string name = credit_name(actor, true);
  if (name.empty()) return false;
  auto entry = std::find_if(tippers.begin(), tippers.end(),
                            [&](const CreditTipper& t) { return t.platform == platform && same_name(t.name, name); });
  if (entry == tippers.end()) return false;
  auto m = std::find_if(entry->amounts.begin(), entry->amounts.end(),
                        [&](const Money& x) { return x.currency == amount.currency; });
  if (m == entry->amounts.end()) return false;
  m->minor = m->minor >= amount.minor ? m->minor - amount.minor : 0;
  std::erase_if(entry->amounts, [](const Money& x) { return x.minor <= 0; });
  if (entry->amounts.empty() && entry->bits == 0 && entry->kicks == 0 && entry->jewels == 0) tippers.erase(entry);
  sort_lists(*this);
  return true;
}

Credits build_credits(std::span<const Event> events, std::optional<std::int64_t> start_ms) {
  std::set<std::pair<Platform, std::string>, std::less<>> reversed;
  for (const Event& e : events) {
    if (const auto* r = std::get_if<kinds::Reversal>(&e.kind)) reversed.emplace(e.platform, r->original_source_id);
  }
  Credits c;
  for (const Event& e : events) {
    if (e.source_id && reversed.contains(std::make_pair(e.platform, *e.source_id))) continue;
    if (start_ms && e.occurred_at < *start_ms) continue;
    c.add_event(e);
  }
  return c;
}

}  // namespace qv::show
