#include "qv/core/labels/hype_train.hpp"

#include <algorithm>
#include <limits>
#include <variant>

#include "qv/core/templates/template.hpp"
#include "qv/text/case_map.hpp"
#include "saturating.hpp"

namespace qv::labels {
namespace {

constexpr std::int64_t kOldEventMs = 3'600'000;

std::int64_t seconds_ms(std::uint32_t s) { return static_cast<std::int64_t>(s) * 1000; }
std::uint32_t at_least_one(std::uint32_t v) { return v == 0 ? 1 : v; }

std::string two(std::int64_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string contributor_key(Platform platform, const std::optional<std::string>& id, std::string_view name) {
  std::string key(platform_name(platform));
  if (id && !id->empty()) return key + ":" + *id;
  return key + ":name:" + to_lower(name);
}

void HypeTrain::on_event(const Event& e, std::int64_t now) {
  if (e.origin != EventOrigin::Live) return;
  if (const auto* r = std::get_if<kinds::Reversal>(&e.kind)) {
    on_reversal(r->original_source_id, now);
    return;
  }
  if (detail::sat_sub(now, e.occurred_at) > kOldEventMs) return;

  const Actor* who = nullptr;
  bool anonymous_payer = false;
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Follow> || std::is_same_v<K, kinds::PlatformGift>) {
          who = &k.actor;
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          who = &k.from;
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          who = &k.gifter;
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          if (!k.gifted_by) who = &k.actor;
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage> || std::is_same_v<K, kinds::Tip>) {
          if constexpr (std::is_same_v<K, kinds::Tip>) {
            if (k.status != PaymentStatus::Captured) return;
          }
          if (k.money.minor < 1) return;
          who = &k.actor;
          anonymous_payer = k.actor.anonymous;
        }
      },
      e.kind);
  if (who == nullptr) return;

  Contribution c;
  c.name = anonymous_payer ? std::string("Anonymous") : who->display_name;
  c.key = contributor_key(e.platform, who->id, c.name);
  c.source_id = e.source_id;
  c.at = now;
  if (c.source_id && reversed_ids.contains(*c.source_id)) return;

  expire(now);
  if (!train) {
    window.push_back(std::move(c));
    if (window.size() >= at_least_one(train_threshold)) {
      train = RunningTrain{{window.begin(), window.end()},
                           detail::sat_add(now, seconds_ms(at_least_one(train_window_s)))};
      window.clear();
    }
    return;
  }
  const std::int64_t stepped = detail::sat_add(train->ends_at, seconds_ms(at_least_one(train_step_s)));
  const std::int64_t cap =
      detail::sat_add(now, seconds_ms(std::max(train_max_s, at_least_one(train_window_s))));
  train->ends_at = std::max(train->ends_at, std::min(stepped, cap));
  train->contributions.push_back(std::move(c));
}

bool HypeTrain::expire(std::int64_t now) {
  bool ended = false;
  if (train && now >= train->ends_at) {
    train.reset();
    window.clear();
    ended = true;
  }
  const std::int64_t span = seconds_ms(at_least_one(train_window_s));
  std::erase_if(window, [&](const Contribution& c) { return detail::sat_sub(now, c.at) >= span; });
  return ended;
}

void HypeTrain::on_reversal(std::string_view id, std::int64_t now) {
  reversed_ids.emplace(id);
  expire(now);
  auto refunded = [&](const Contribution& c) { return c.source_id && *c.source_id == id; };
  std::erase_if(window, refunded);
  if (!train) return;
  std::erase_if(train->contributions, refunded);
  if (train->contributions.size() < at_least_one(train_threshold)) {
    window.assign(train->contributions.begin(), train->contributions.end());
    train.reset();
  }
}

HypeTrainStatus HypeTrain::status(std::int64_t now) const {
  HypeTrainStatus s;
  s.threshold = train_threshold;
  if (train && now < train->ends_at) {
    const auto& list = train->contributions;
    s.active = true;
    s.events = static_cast<std::uint32_t>(std::min<std::size_t>(list.size(), std::numeric_limits<std::uint32_t>::max()));
    std::set<std::string_view> keys;
    for (const Contribution& c : list) keys.insert(c.key);
    s.contributors = static_cast<std::uint32_t>(std::min<std::size_t>(keys.size(), std::numeric_limits<std::uint32_t>::max()));
    if (!list.empty()) s.latest_actor = list.back().name;
    s.remaining_ms = train->ends_at - now;
    s.ends_at = train->ends_at;
    const std::uint32_t over = s.events > at_least_one(train_threshold) ? s.events - at_least_one(train_threshold) : 0;
    s.level = over / 5 + 1;
    s.warmup_count = s.events;
    return s;
  }
  const std::int64_t span = seconds_ms(at_least_one(train_window_s));
  s.warmup_count = static_cast<std::uint32_t>(std::count_if(window.begin(), window.end(), [&](const Contribution& c) {
    const std::int64_t age = detail::sat_sub(now, c.at);
    return age >= 0 && age < span;
  }));
  return s;
}

std::string hype_train_values(const HypeTrain& train, std::string_view label_template, std::int64_t now) {
  const HypeTrainStatus s = train.status(now);
  if (!s.active) return {};
  const std::int64_t seconds = s.remaining_ms / 1000 + (s.remaining_ms % 1000 != 0 ? 1 : 0);
  const std::string timer = seconds >= 3600
                                ? std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60)
                                : two(seconds / 60) + ":" + two(seconds % 60);
  const std::string value =
      "Lv." + std::to_string(s.level) + " \u00b7 " + std::to_string(s.events) + " events \u00b7 " + timer;
  auto parsed = templates::parse_template(label_template);
  if (!parsed) return {};
  templates::TemplateValues values{
      {"value", value},
      {"name", value},
      {"level", std::to_string(s.level)},
      {"count", std::to_string(s.events)},
      {"events", std::to_string(s.events)},
      {"contributors", std::to_string(s.contributors)},
      {"timer", timer},
      {"latest", s.latest_actor.value_or("")},
  };
  return templates::render_template(*parsed, values);
}

}  // namespace qv::labels
