#include "qv/core/labels/latest_labels.hpp"

#include <variant>

#include "qv/core/events/money_ops.hpp"
#include "qv/text/thousands.hpp"

namespace qv::labels {
namespace {

void note_payment(Labels& l, const Event& e, const Actor& actor, const Money& money) {
  if (money.minor < 1) return;
  if (e.source_id && l.reversed_ids.contains(*e.source_id)) return;
  LatestTip tip{actor.anonymous ? std::string("Anonymous") : actor.display_name, money};
  l.recent_tips.push_back({e.source_id, tip});
  while (l.recent_tips.size() > kRecentTipsMax) l.recent_tips.pop_front();
  l.latest_tip = std::move(tip);
}

}  // namespace

void Labels::note_latest(const Event& e) {
  if (e.origin != EventOrigin::Live) return;
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Follow>) {
          latest_follower = k.actor.display_name;
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          latest_raider = LatestRaider{k.from.display_name, k.viewers};
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          if (!k.gifted_by) latest_subscriber = k.actor.display_name;
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          latest_gifter = LatestGifter{k.gifter.display_name, k.count};
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.unit.kind == PlatformUnit::Kind::Bits) latest_cheer = LatestCheer{k.actor.display_name, k.value.amount};
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.status == PaymentStatus::Captured) note_payment(*this, e, k.actor, k.money);
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          note_payment(*this, e, k.actor, k.money);
        } else if constexpr (std::is_same_v<K, kinds::Reversal>) {
          const std::string& id = k.original_source_id;
          reversed_ids.insert(id);
          std::erase_if(recent_tips, [&](const RecentTip& t) { return t.source_id == id; });
          if (recent_tips.empty()) {
            latest_tip.reset();
          } else {
            latest_tip = recent_tips.back().tip;
          }
        }
      },
      e.kind);
}

std::optional<std::string> latest_label_text(const Labels& l, unsigned which) {
  switch (which) {
    case 0: return l.latest_follower.value_or("");
    case 1: return l.latest_subscriber.value_or("");
    case 2: return l.latest_gifter ? l.latest_gifter->name + " (" + std::to_string(l.latest_gifter->count) + ")" : "";
    case 3: return l.latest_tip ? l.latest_tip->name + " " + format_money(l.latest_tip->amount) : "";
    case 4: return l.latest_cheer ? l.latest_cheer->name + " " + format_thousands_u64(l.latest_cheer->bits) + " bits" : "";
    case 5: return l.latest_raider ? l.latest_raider->name + " (" + std::to_string(l.latest_raider->viewers) + ")" : "";
    default: return std::nullopt;
  }
}

}  // namespace qv::labels
