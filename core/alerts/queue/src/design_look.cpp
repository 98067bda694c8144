#include "qv/core/alerts/design_look.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "qv/core/alerts/alert_tokens.hpp"
#include "qv/core/events/money_ops.hpp"

namespace qv::alerts {
namespace {

// Minor-unit digits are 0, 2 or 3.
constexpr double kPowersOfTen[] = {1, 10, 100, 1000};

using designs::LookKey;

std::span<const LookKey> keys_tried(LookKey key) {
  static constexpr LookKey kFollow[] = {LookKey::Follow};
  static constexpr LookKey kSub[] = {LookKey::Sub};
  static constexpr LookKey kResub[] = {LookKey::Resub, LookKey::Sub};
  static constexpr LookKey kGift[] = {LookKey::Gift, LookKey::Sub};
  static constexpr LookKey kMember[] = {LookKey::Member, LookKey::Sub};
  static constexpr LookKey kBits[] = {LookKey::Bits};
  static constexpr LookKey kKicks[] = {LookKey::Kicks, LookKey::Bits};
  static constexpr LookKey kJewels[] = {LookKey::Jewels, LookKey::Bits};
  static constexpr LookKey kTip[] = {LookKey::Tip};
  static constexpr LookKey kSuperchat[] = {LookKey::Superchat, LookKey::Tip};
  static constexpr LookKey kRaid[] = {LookKey::Raid};
  static constexpr LookKey kRedeem[] = {LookKey::Redeem};
  switch (key) {
    case LookKey::Follow:
      return kFollow;
    case LookKey::Sub:
      return kSub;
    case LookKey::Resub:
      return kResub;
    case LookKey::Gift:
      return kGift;
    case LookKey::Member:
      return kMember;
    case LookKey::Bits:
      return kBits;
    case LookKey::Kicks:
      return kKicks;
    case LookKey::Jewels:
      return kJewels;
    case LookKey::Tip:
      return kTip;
    case LookKey::Superchat:
      return kSuperchat;
    case LookKey::Raid:
      return kRaid;
    case LookKey::Redeem:
      return kRedeem;
  }
  return {};
}

const designs::EventLooks* first_present(const designs::EventLooksMap& map, LookKey key) {
  for (LookKey k : keys_tried(key)) {
    const auto it = map.find(k);
    if (it != map.end()) return &it->second;
  }
  return nullptr;
}

const designs::DesignVariation* pick(const designs::EventLooks& looks, const Event& event) {
  const designs::DesignVariation* best = nullptr;
  for (const auto& v : looks.variations) {
    if (!v.condition || !v.condition->matches(event)) continue;
    if (best == nullptr || v.priority > best->priority) best = &v;
  }
  if (best != nullptr) return best;
  for (const auto& v : looks.variations) {
    if (!v.condition) return &v;
  }
  return nullptr;
}

constexpr std::array<std::pair<std::string_view, double>, 21> kReferenceAmounts{{
    {"INR", 500}, {"JPY", 700}, {"KRW", 7000}, {"IDR", 80000}, {"VND", 120000}, {"PHP", 250}, {"PKR", 1400},
    {"BDT", 600}, {"THB", 170}, {"TWD", 160},  {"HUF", 1800},  {"CZK", 110},    {"TRY", 170}, {"RUB", 450},
    {"MXN", 90},  {"BRL", 25},  {"ARS", 5000}, {"CLP", 4500},  {"COP", 20000},  {"ZAR", 90},  {"NGN", 7500},
}};

double reference_amount(std::string_view currency) {
  if (currency.size() != 3) return 5;
  std::string upper(currency);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const auto& [code, amount] : kReferenceAmounts) {
    if (code == upper) return amount;
  }
  return 5;
}

double major_units(const Money& m) {
  return static_cast<double>(m.minor) / kPowersOfTen[std::min<std::uint32_t>(currency_minor_digits(m.currency), 3)];
}

std::optional<std::string> own_ref(const std::optional<std::string>& ref) {
  if (!ref || ref->starts_with("asset:")) return std::nullopt;
  return ref;
}

std::string joined(const std::vector<TextPart>& parts) {
  std::string out;
  for (const TextPart& p : parts) out += p.text;
  return out;
}

}  // namespace

std::optional<LookKey> event_look_key(const Event& event) {
  switch (event_type(event.kind)) {
    case EventType::Follow:
      return LookKey::Follow;
    case EventType::Raid:
      return LookKey::Raid;
    case EventType::Subscription:
      if (event.platform == Platform::YouTube) return LookKey::Member;
      return std::get<kinds::Subscription>(event.kind).months < 2 ? LookKey::Sub : LookKey::Resub;
    case EventType::GiftBatch:
      return LookKey::Gift;
    case EventType::PlatformGift:
      switch (std::get<kinds::PlatformGift>(event.kind).value.unit.kind) {
        case PlatformUnit::Kind::Kicks:
          return LookKey::Kicks;
        case PlatformUnit::Kind::Jewels:
          return LookKey::Jewels;
        default:
          return LookKey::Bits;
      }
    case EventType::PaidMessage:
      return LookKey::Superchat;
    case EventType::Tip:
      return LookKey::Tip;
    case EventType::RewardRedemption:
      return LookKey::Redeem;
    default:
      return std::nullopt;
  }
}

std::optional<LookChoice> look_for(const designs::AlertContent& content, const Event& event) {
  const auto key = event_look_key(event);
  if (!key) return std::nullopt;
  const designs::EventLooks* entry = nullptr;
  const auto platform_map = content.platform_events.find(event.platform);
  if (platform_map != content.platform_events.end()) entry = first_present(platform_map->second, *key);
  if (entry == nullptr) entry = first_present(content.events, *key);
  if (entry == nullptr) return std::nullopt;
  const designs::DesignVariation* v = pick(*entry, event);
  if (v == nullptr) return std::nullopt;
  return LookChoice{*key, v};
}

std::optional<LookChoice> look_for(const designs::DesignContent& content, const Event& event) {
  const auto* alert = std::get_if<designs::AlertContent>(&content);
  if (alert == nullptr) return std::nullopt;
  return look_for(*alert, event);
}

void render_alert_text(RenderedAlert& alert, const designs::Design& design, LookKey key,
                       const designs::DesignVariation& variation, const Event& event) {
  if (alert.custom) return;
  const looks::AlertLook& look = variation.look;
  const TokenMap tokens = event_tokens(event);
  std::vector<TextPart> title = render_alert_template_parts(look.title, tokens);
  std::vector<TextPart> body = render_alert_template_parts(look.body, tokens);
  alert.title = joined(title);
  alert.body = joined(body);
  const bool shows_media = look.media.kind == looks::MediaKind::Image || look.media.kind == looks::MediaKind::Video;
  alert.image = shows_media ? own_ref(look.media.ref) : std::nullopt;
  alert.sound = own_ref(look.sound.ref);
  alert.volume = std::min<std::uint8_t>(look.sound.volume, 100);
  alert.duration_ms = std::clamp<std::uint32_t>(look.duration_ms, 1000, 60000);
  alert.layout = "design";
  alert.css = look.css;
  designs::AlertDesignView view;
  view.design_id = design.id;
  view.variation_id = variation.id;
  view.event_key = key;
  view.branded = design.branded;
  view.look = look;
  view.title_parts = std::move(title);
  view.body_parts = std::move(body);
  view.intensity = alert_intensity(event);
  alert.design = std::move(view);
}

float alert_intensity(const Event& event) {
  double r = 0;
  if (const auto* t = std::get_if<kinds::Tip>(&event.kind)) {
    r = major_units(t->money) / reference_amount(t->money.currency);
  } else if (const auto* p = std::get_if<kinds::PaidMessage>(&event.kind)) {
    r = major_units(p->money) / reference_amount(p->money.currency);
  } else if (const auto* g = std::get_if<kinds::PlatformGift>(&event.kind)) {
    r = static_cast<double>(g->value.amount) / 500.0;
  } else if (const auto* b = std::get_if<kinds::GiftBatch>(&event.kind)) {
    r = static_cast<double>(b->count) / 5.0;
  } else {
    return 1.0f;
  }
  if (!std::isfinite(r) || r <= 0) return 1.0f;
  const double c = std::log10(r);
  const double i = c >= 0 ? 1 + c * 0.5 : 1 + c * 0.4;
  return static_cast<float>(std::clamp(i, 0.6, 2.0));
}

bool look_reads_aloud(const looks::Tts& tts, const Event& event) {
  if (!tts.enabled) return false;
  if (const auto* g = std::get_if<kinds::PlatformGift>(&event.kind)) {
    return static_cast<double>(g->value.amount) >= tts.min_amount;
  }
  if (const auto* t = std::get_if<kinds::Tip>(&event.kind)) return major_units(t->money) >= tts.min_amount;
  if (const auto* p = std::get_if<kinds::PaidMessage>(&event.kind)) return major_units(p->money) >= tts.min_amount;
  return true;
}

}  // namespace qv::alerts
