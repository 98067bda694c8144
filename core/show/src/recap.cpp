#include "qv/core/show/recap.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "sums.hpp"

namespace qv::show {
namespace {

using detail::sat_add;

// Positions of the people of one list by (platform, exact name), so a long stream
// stays linear.
class PeopleIndex {
 public:
  template <class Entry>
  Entry* find(std::vector<Entry>& list, Platform p, std::string_view name) const {
    auto it = at_.find(std::make_pair(p, name));
    return it == at_.end() ? nullptr : &list[it->second];
  }
  void add(Platform p, std::string name, std::size_t pos) { at_.emplace(std::make_pair(p, std::move(name)), pos); }

 private:
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    }
  };
  std::map<std::pair<Platform, std::string>, std::size_t, Less> at_;
};

struct Indexes {
  PeopleIndex followers;
  PeopleIndex subscribers;
  PeopleIndex tippers;
};

using detail::ascii_lower;

void count_payment(Recap& r, Indexes& ix, Platform p, const Actor& actor, const Money& money) {
  add_to_tally(r.tips, money.currency, money.minor);
  const std::string name = actor.anonymous ? std::string("Anonymous") : actor.display_name;
  if (RecapTipper* t = ix.tippers.find(r.tippers, p, name)) {
    add_to_tally(t->amounts, money.currency, money.minor);
  } else {
    ix.tippers.add(p, name, r.tippers.size());
    r.tippers.push_back({name, {{money.currency, money.minor}}, 0, p});
  }
}

}  // namespace

void add_to_tally(Tally& tally, std::string_view name, std::int64_t amount) {
  for (TallyEntry& e : tally) {
    if (e.name == name) {
      e.amount = sat_add(e.amount, amount);
      return;
    }
  }
  tally.push_back({std::string(name), amount});
}

Recap build_recap(std::optional<std::int64_t> started_at, std::optional<std::int64_t> ended_at, bool live,
                  std::span<const Event> events, std::vector<TopChatter> top_chatters, std::uint64_t message_count,
                  const std::optional<RecapTotals>& totals) {
  std::set<std::string, std::less<>> reversed;
  for (const Event& e : events) {
    if (const auto* rev = std::get_if<kinds::Reversal>(&e.kind)) reversed.insert(rev->original_source_id);
  }
  Recap r;
  Indexes ix;
  for (const Event& e : events) {
    if (e.hidden) continue;
    const Platform p = e.platform;
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, kinds::Follow>) {
            if (ix.followers.find(r.new_followers, p, k.actor.display_name)) return;
            r.follows = sat_add<std::uint64_t>(r.follows, 1);
            ix.followers.add(p, k.actor.display_name, r.new_followers.size());
            r.new_followers.push_back({k.actor.display_name, p});
          } else if constexpr (std::is_same_v<K, kinds::Raid>) {
            r.raiders.push_back({k.from.display_name, k.viewers, p});
          } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
            if (k.gifted_by) return;
            r.subs = sat_add<std::uint64_t>(r.subs, 1);
            if (RecapSubscriber* s = ix.subscribers.find(r.subscribers, p, k.actor.display_name)) {
              s->months = std::max(s->months, k.months);
            } else {
              ix.subscribers.add(p, k.actor.display_name, r.subscribers.size());
              r.subscribers.push_back({k.actor.display_name, k.months, 0, p});
            }
          } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
            r.subs = sat_add<std::uint64_t>(r.subs, k.count);
            if (RecapSubscriber* s = ix.subscribers.find(r.subscribers, p, k.gifter.display_name)) {
              s->gifted = sat_add(s->gifted, k.count);
            } else {
              ix.subscribers.add(p, k.gifter.display_name, r.subscribers.size());
              r.subscribers.push_back({k.gifter.display_name, 0, k.count, p});
            }
          } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
            if (k.value.unit.kind != PlatformUnit::Kind::Bits) return;
            r.bits = sat_add(r.bits, k.value.amount);
            if (RecapTipper* t = ix.tippers.find(r.tippers, p, k.actor.display_name)) {
              t->bits = sat_add(t->bits, k.value.amount);
            } else {
              ix.tippers.add(p, k.actor.display_name, r.tippers.size());
              r.tippers.push_back({k.actor.display_name, {}, k.value.amount, p});
            }
          } else if constexpr (std::is_same_v<K, kinds::PaidMessage> || std::is_same_v<K, kinds::Tip>) {
            if constexpr (std::is_same_v<K, kinds::Tip>) {
              if (k.status != PaymentStatus::Captured) return;
            }
            if (e.source_id && reversed.contains(*e.source_id)) return;
            count_payment(r, ix, p, k.actor, k.money);
          }
        },
        e.kind);
  }

  std::set<std::string> taken;
  auto thank = [&](const std::string& name) {
    if (r.thanks.size() >= kRecapListMax || name == "Anonymous") return;
    if (taken.insert(ascii_lower(name)).second) r.thanks.push_back(name);
  };
  for (const auto& s : r.subscribers) thank(s.name);
  for (const auto& t : r.tippers) thank(t.name);
  for (const auto& x : r.raiders) thank(x.name);
  for (const auto& f : r.new_followers) thank(f.name);

  auto cut = [](auto& list) {
    if (list.size() > kRecapListMax) list.resize(kRecapListMax);
  };
  cut(r.new_followers);
  cut(r.subscribers);
  cut(r.tippers);
  cut(r.raiders);

  if (totals) {
    r.tips = totals->tips;
    r.follows = totals->follows;
    r.subs = totals->subs;
    r.bits = totals->bits;
    r.messages = totals->messages;
    r.peak_viewers = totals->peak_viewers;
  } else {
    r.messages = message_count;
  }
  r.started_at = started_at;
  r.ended_at = ended_at;
  r.live = live;
  r.top_chatters = std::move(top_chatters);
  return r;
}

}  // namespace qv::show
