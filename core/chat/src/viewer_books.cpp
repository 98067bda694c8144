#include <algorithm>
#include <array>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/chat/chatter_book.hpp"
#include "qv/core/chat/cooldown_book.hpp"
#include "qv/core/chat/credit_mods.hpp"
#include "qv/core/chat/loyalty_presence.hpp"
#include "qv/core/chat/marker_kind_name.hpp"
#include "qv/text/ascii_case.hpp"
#include "thinning.hpp"

namespace qv::chat {
namespace {

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b < 0 ? INT64_MIN : INT64_MAX;
}

std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

bool CooldownBook::try_start(std::string_view key, std::int64_t cooldown_s, std::int64_t now_ms) {
  const std::int64_t length = saturating_mul(cooldown_s, 1000);
  const std::string k(key);
  if (const auto it = entries_.find(k); it != entries_.end() && saturating_sub(now_ms, it->second.started) < length)
    return false;
  if (entries_.size() >= kBound) {
    std::erase_if(entries_, [&](const auto& e) { return e.second.ends <= now_ms; });
    detail::thin_by_median(entries_, kBound - 1, [](const Entry& e) { return e.started; });
  }
  entries_[k] = Entry{now_ms, saturating_add(now_ms, length)};
  return true;
}

std::vector<Actor> LoyaltyPresence::take_due(const bot::LoyaltyConfig& config, bool live, std::int64_t now_ms) {
  if (!live || !config.enabled) {
    last_payout.reset();
    viewers.clear();
    return {};
  }
  if (!last_payout) last_payout = now_ms;
  const std::int64_t interval_s = static_cast<std::int64_t>(config.interval_min == 0 ? 1 : config.interval_min) * 60;
  const std::int64_t elapsed_s = std::max<std::int64_t>(0, saturating_sub(now_ms, *last_payout)) / 1000;
  if (elapsed_s < interval_s) return {};
  last_payout = now_ms;
  std::vector<Actor> due;
  due.reserve(viewers.size());
  for (auto& [key, viewer] : viewers) due.push_back(std::move(viewer));
  viewers.clear();
  return due;
}

void ChatterBook::note(const Actor& author) {
  if (!author.id || author.anonymous) return;
  if ((author.roles & (roles::BROADCASTER | roles::BOT)) != 0) return;
  if ((author.login && is_known_bot(*author.login)) || is_known_bot(author.display_name)) return;
  auto key = std::make_pair(author.platform, *author.id);
  if (const auto it = chatters_.find(key); it != chatters_.end()) {
    it->second = author;
    return;
  }
  if (chatters_.size() >= kBound) return;
  chatters_.emplace(std::move(key), author);
}

bool note_credit_mod(show::Credits& credits, Platform platform, std::string_view name) {
  const std::string lower = ascii_lower(name);
  auto& mods = credits.mods;
  if (std::any_of(mods.begin(), mods.end(),
                  [&](const show::CreditName& m) { return m.platform == platform && ascii_lower(m.name) == lower; }))
    return false;
  if (mods.size() >= kCreditModsBound) return false;
  mods.push_back(show::CreditName{platform, std::string(name)});
  std::stable_sort(mods.begin(), mods.end(), [](const show::CreditName& a, const show::CreditName& b) {
    return ascii_lower(a.name) < ascii_lower(b.name);
  });
  return true;
}

std::optional<studio::MarkerKind> marker_kind_from_name(std::string_view name) {
  using studio::MarkerKind;
  static constexpr std::array<std::pair<std::string_view, MarkerKind>, 10> kNames{{
      {"tip", MarkerKind::Tip},
      {"superchat", MarkerKind::Superchat},
      {"bits", MarkerKind::Bits},
      {"gift", MarkerKind::Gift},
      {"raid", MarkerKind::Raid},
      {"first_chatter", MarkerKind::FirstChatter},
      {"chat_spike", MarkerKind::ChatSpike},
      {"clip", MarkerKind::Clip},
      {"manual", MarkerKind::Manual},
      {"scene", MarkerKind::Scene},
  }};
  for (const auto& [text, kind] : kNames)
    if (text == name) return kind;
  return std::nullopt;
}

}  // namespace qv::chat
