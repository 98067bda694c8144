#include "qv/core/labels/period_tally.hpp"

#include <algorithm>
#include <variant>

#include "qv/core/labels/hype_train.hpp"
#include "saturating.hpp"

namespace qv::labels {
namespace {

using detail::sat_add_u64;

SupporterTotals& supporter_entry(PeriodTally& t, Platform platform, const Actor& actor) {
  std::string key = supporter_key(platform, actor);
  auto it = t.supporters.find(key);
  if (it == t.supporters.end()) it = t.supporters.emplace(std::move(key), SupporterTotals{actor.display_name, {}, 0, 0, 0}).first;
  it->second.name = actor.display_name;
  return it->second;
}

void count_payment(PeriodTally& t, const Event& e, const Actor& actor, const Money& amount) {
  if (amount.minor <= 0) return;
  if (e.source_id && t.seen_source_ids.contains(*e.source_id)) return;
  TipRecord record;
  record.amount = amount;
  record.source_id = e.source_id;
  record.anonymous = actor.anonymous;
  if (actor.anonymous) {
    record.supporter_key = "anon:" + std::to_string(t.anonymous_tips);
    record.name = "Anonymous";
    t.anonymous_tips = sat_add_u64(t.anonymous_tips, 1);
  } else {
    record.supporter_key = supporter_key(e.platform, actor);
    record.name = actor.display_name;
  }
  if (e.source_id) t.seen_source_ids.insert(*e.source_id);
  t.tips.push_back(record);
  if (!actor.anonymous) add_money(supporter_entry(t, e.platform, actor).amounts, amount);
}

}  // namespace

std::string supporter_key(Platform platform, const Actor& actor) {
  return contributor_key(platform, actor.id, actor.display_name);
}

void add_money(std::vector<Money>& sums, const Money& amount) {
  for (Money& m : sums) {
    if (m.currency == amount.currency) {
      m.minor = detail::sat_add(m.minor, amount.minor);
      return;
    }
  }
  sums.push_back(amount);
}

void PeriodTally::count_event(const Event& e) {
  if (e.origin != EventOrigin::Live) return;
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Follow>) {
          follows = sat_add_u64(follows, 1);
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          raids = sat_add_u64(raids, 1);
          raid_viewers = sat_add_u64(raid_viewers, k.viewers);
          SupporterTotals& s = supporter_entry(*this, e.platform, k.from);
          s.raids = sat_add_u64(s.raids, 1);
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          if (k.gifted_by) return;
          subs = sat_add_u64(subs, 1);
          if (k.actor.anonymous) return;
          SupporterTotals& s = supporter_entry(*this, e.platform, k.actor);
          s.subs = sat_add_u64(s.subs, 1);
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          subs = sat_add_u64(subs, k.count);
          if (k.gifter.anonymous) return;
          SupporterTotals& s = supporter_entry(*this, e.platform, k.gifter);
          s.subs = sat_add_u64(s.subs, k.count);
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.unit.kind != PlatformUnit::Kind::Bits) return;
          bits = sat_add_u64(bits, k.value.amount);
          if (k.actor.anonymous) return;
          SupporterTotals& s = supporter_entry(*this, e.platform, k.actor);
          s.bits = sat_add_u64(s.bits, k.value.amount);
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          count_payment(*this, e, k.actor, k.money);
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.status != PaymentStatus::Captured) return;
          count_payment(*this, e, k.actor, k.money);
        } else if constexpr (std::is_same_v<K, kinds::Reversal>) {
          reverse_tip(k.original_source_id);
        }
      },
      e.kind);
}

void PeriodTally::reverse_tip(std::string_view source_id) {
  if (auto it = seen_source_ids.find(source_id); it != seen_source_ids.end()) seen_source_ids.erase(it);
  std::vector<TipRecord> removed;
  std::erase_if(tips, [&](const TipRecord& r) {
    if (!r.source_id || *r.source_id != source_id) return false;
    removed.push_back(r);
    return true;
  });
  for (const TipRecord& r : removed) {
    if (r.anonymous) continue;
    auto s = supporters.find(r.supporter_key);
    if (s == supporters.end()) continue;
    auto& amounts = s->second.amounts;
    auto m = std::find_if(amounts.begin(), amounts.end(),
                          [&](const Money& x) { return x.currency == r.amount.currency; });
    if (m == amounts.end()) continue;
    if (r.amount.minor >= m->minor) {
      amounts.erase(m);
    } else {
      m->minor = detail::sat_sub(m->minor, r.amount.minor);
    }
  }
}

PeriodTally PeriodTally::from_events(std::span<const Event> events) {
  PeriodTally t;
  for (const Event& e : events) t.count_event(e);
  return t;
}

}  // namespace qv::labels
