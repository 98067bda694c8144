#include "qv/core/alerts/alert_match.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <variant>

#include "qv/core/events/money_ops.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/white_space.hpp"

namespace qv::alerts {
namespace {

// Minor-unit digits are 0, 2 or 3.
constexpr double kPowersOfTen[] = {1, 10, 100, 1000};

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

struct KindPlatforms {
  std::string_view kind;
  std::array<Platform, 3> platforms;
  std::size_t count;
};

constexpr std::array<KindPlatforms, 8> kAlertKinds{{
    {"follow", {Platform::Twitch, Platform::Kick}, 2},
    {"raid", {Platform::Twitch, Platform::Kick}, 2},
    {"reward_redemption", {Platform::Twitch, Platform::Kick}, 2},
    {"subscription", {Platform::Twitch, Platform::YouTube, Platform::Kick}, 3},
    {"gift_batch", {Platform::Twitch, Platform::YouTube, Platform::Kick}, 3},
    {"platform_gift", {Platform::Twitch, Platform::YouTube, Platform::Kick}, 3},
    {"paid_message", {Platform::YouTube}, 1},
    {"tip", {Platform::Tips}, 1},
}};

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<double> money_amount(const Money& money, std::optional<std::string_view> currency) {
  if (currency && !ascii_iequal(*currency, money.currency)) return std::nullopt;
  const double scale = kPowersOfTen[std::min<std::uint32_t>(currency_minor_digits(money.currency), 3)];
  return static_cast<double>(money.minor) / scale;
}

const Tier* event_tier(const Event& e) {
  if (const auto* s = std::get_if<kinds::Subscription>(&e.kind)) return &s->tier;
  if (const auto* g = std::get_if<kinds::GiftBatch>(&e.kind)) return &g->tier;
  return nullptr;
}

bool has_message(const Event& e) {
  const auto m = event_message(e);
  return m && !trim_unicode_ws(*m).empty();
}

// Compared in full Unicode lower case.
bool message_contains(const Event& e, std::string_view text) {
  const auto m = event_message(e);
  if (!m) return false;
  const std::string needle = to_lower(text);
  if (needle.empty()) return false;
  return to_lower(*m).find(needle) != std::string::npos;
}

}  // namespace

bool Condition::matches(const Event& e) const {
  return std::visit(
      [&](const auto& c) -> bool {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, AmountAtLeast>) {
          const auto amount =
              event_amount_in(e, c.currency ? std::optional<std::string_view>(*c.currency) : std::nullopt);
          return amount && *amount >= c.value;
        } else if constexpr (std::is_same_v<C, AmountBelow>) {
          const auto amount =
              event_amount_in(e, c.currency ? std::optional<std::string_view>(*c.currency) : std::nullopt);
          return amount && c.value > *amount;
        } else if constexpr (std::is_same_v<C, TierAtLeast>) {
          const Tier* t = event_tier(e);
          return t != nullptr && tier_rank(*t) >= c.tier;
        } else if constexpr (std::is_same_v<C, TierIs>) {
          const Tier* t = event_tier(e);
          return t != nullptr && tier_rank(*t) == c.tier;
        } else if constexpr (std::is_same_v<C, MonthsAtLeast>) {
          const auto* s = std::get_if<kinds::Subscription>(&e.kind);
          return s != nullptr && s->months >= c.months;
        } else if constexpr (std::is_same_v<C, PlatformIs>) {
          return e.platform == c.platform;
        } else if constexpr (std::is_same_v<C, IsGifted>) {
          if (const auto* s = std::get_if<kinds::Subscription>(&e.kind)) return s->gifted_by.has_value();
          return std::holds_alternative<kinds::GiftBatch>(e.kind);
        } else if constexpr (std::is_same_v<C, HasMessage>) {
          return has_message(e);
        } else if constexpr (std::is_same_v<C, MessageContains>) {
          return message_contains(e, c.text);
        } else if constexpr (std::is_same_v<C, All>) {
          return std::all_of(c.of.begin(), c.of.end(), [&](const Condition& m) { return m.matches(e); });
        } else {
          static_assert(std::is_same_v<C, Any>);
          return std::any_of(c.of.begin(), c.of.end(), [&](const Condition& m) { return m.matches(e); });
        }
      },
      static_cast<const ConditionVariant&>(*this));
}

bool can_alert(const Event& e) {
  if (e.origin == EventOrigin::Backfill) return false;
  switch (event_type(e.kind)) {
    case EventType::Follow:
    case EventType::Raid:
    case EventType::GiftBatch:
    case EventType::PlatformGift:
    case EventType::PaidMessage:
    case EventType::RewardRedemption:
      return true;
    case EventType::Subscription:
      return !std::get<kinds::Subscription>(e.kind).gifted_by.has_value();
    case EventType::Tip:
      return std::get<kinds::Tip>(e.kind).status == PaymentStatus::Captured;
    default:
      return false;
  }
}

std::optional<AlertMatch> find_alert_rule(std::span<const AlertRule> rules, const Event& event,
                                          std::uint64_t& random_state) {
  if (!can_alert(event)) return std::nullopt;
  const std::string_view type = event_type_name(event_type(event.kind));
  for (const AlertRule& rule : rules) {
    if (!rule.enabled) continue;
    if (std::find(rule.kinds.begin(), rule.kinds.end(), type) == rule.kinds.end()) continue;
    if (!rule.platforms.empty() &&
        std::find(rule.platforms.begin(), rule.platforms.end(), event.platform) == rule.platforms.end()) {
      continue;
    }
    if (const Variation* v = choose_variation(rule, event, random_state)) return AlertMatch{&rule, v};
  }
  return std::nullopt;
}

const Variation* choose_variation(const AlertRule& rule, const Event& event, std::uint64_t& random_state) {
  std::vector<const Variation*> matched;
  for (const Variation& v : rule.variations) {
    if (v.condition && v.condition->matches(event)) matched.push_back(&v);
  }
  if (matched.empty()) {
    for (const Variation& v : rule.variations) {
      if (!v.condition) return &v;
    }
    return nullptr;
  }
  std::int32_t top = matched.front()->priority;
  for (const Variation* v : matched) top = std::max(top, v->priority);
  std::erase_if(matched, [&](const Variation* v) { return v->priority != top; });
  if (matched.size() == 1) return matched.front();

  const std::uint64_t z = next_alert_random(random_state);
  std::uint64_t total = 0;
  for (const Variation* v : matched) total += v->weight;
  if (total == 0) return matched[z % matched.size()];
  std::uint64_t left = z % total;
  for (const Variation* v : matched) {
    if (v->weight > left) return v;
    left -= v->weight;
  }
  return matched.back();
}

std::optional<double> event_amount_in(const Event& e, std::optional<std::string_view> currency) {
  const auto count = [&](double n) -> std::optional<double> {
    if (currency) return std::nullopt;
    return n;
  };
  return std::visit(
      [&](const auto& k) -> std::optional<double> {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Raid>)
          return count(k.viewers);
        else if constexpr (std::is_same_v<K, kinds::Subscription>)
          return count(k.months);
        else if constexpr (std::is_same_v<K, kinds::GiftBatch>)
          return count(k.count);
        else if constexpr (std::is_same_v<K, kinds::PlatformGift>)
          return count(static_cast<double>(k.value.amount));
        else if constexpr (std::is_same_v<K, kinds::RewardRedemption>)
          return count(static_cast<double>(k.cost));
        else if constexpr (std::is_same_v<K, kinds::PaidMessage> || std::is_same_v<K, kinds::Tip>)
          return money_amount(k.money, currency);
        else
          return std::nullopt;
      },
      e.kind);
}

std::optional<std::string_view> event_message(const Event& e) {
  return std::visit(
      [](const auto& k) -> std::optional<std::string_view> {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Subscription> || std::is_same_v<K, kinds::PlatformGift>) {
          if (k.message) return std::string_view(k.message->text);
          return std::nullopt;
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          if (k.content) return std::string_view(k.content->text);
          return std::nullopt;
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.message) return std::string_view(*k.message);
          return std::nullopt;
        } else if constexpr (std::is_same_v<K, kinds::RewardRedemption>) {
          if (k.input) return std::string_view(*k.input);
          return std::nullopt;
        } else {
          return std::nullopt;
        }
      },
      e.kind);
}

std::uint8_t tier_rank(const Tier& tier) {
  if (std::holds_alternative<Tier2>(tier)) return 2;
  if (std::holds_alternative<Tier3>(tier)) return 3;
  return 1;
}

std::span<const Platform> alert_kind_platforms(std::string_view kind) {
  for (const KindPlatforms& k : kAlertKinds) {
    if (k.kind == kind) return std::span<const Platform>(k.platforms.data(), k.count);
  }
  return {};
}

std::vector<Platform> platforms_for_kinds(std::span<const std::string> kinds) {
  std::vector<Platform> out;
  for (Platform p : {Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Tips}) {
    const bool any = std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) {
      const auto ps = alert_kind_platforms(k);
      return std::find(ps.begin(), ps.end(), p) != ps.end();
    });
    if (any) out.push_back(p);
  }
  return out;
}

std::uint64_t next_alert_random(std::uint64_t& state) {
  state += kGolden;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t seed_alert_random(std::uint64_t wall_clock_ns) {
  static std::atomic<std::uint64_t> counter{0};
  return wall_clock_ns ^ counter.fetch_add(kGolden, std::memory_order_relaxed);
}

}  // namespace qv::alerts
