#include "qv/core/alerts/alert_tokens.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include <boost/algorithm/string/replace.hpp>

#include "qv/core/events/money_ops.hpp"
#include "qv/text/thousands.hpp"

namespace qv::alerts {
namespace {

std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

void add_actor(TokenMap& t, const Actor& a) {
  t["name"] = a.display_name;
  t["user"] = a.login ? *a.login : a.display_name;
}

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_';
}

}  // namespace

TokenMap event_tokens(const Event& event) {
  TokenMap t;
  t["platform"] = std::string(platform_display_name(event.platform));
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::ChatMessage>) {
          add_actor(t, k.actor);
          t["message"] = k.content.text;
        } else if constexpr (std::is_same_v<K, kinds::UserMessagesCleared> || std::is_same_v<K, kinds::Ban> ||
                             std::is_same_v<K, kinds::Unban>) {
          add_actor(t, k.target);
        } else if constexpr (std::is_same_v<K, kinds::Follow>) {
          add_actor(t, k.actor);
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          add_actor(t, k.from);
          t["viewers"] = std::to_string(k.viewers);
          t["viewers_text"] = counted(k.viewers, "viewer", "viewers");
          t["amount"] = std::to_string(k.viewers);
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          add_actor(t, k.actor);
          t["months"] = std::to_string(k.months);
          t["months_text"] = counted(k.months, "month", "months");
          t["tier"] = tier_text(k.tier);
          if (k.message) t["message"] = k.message->text;
          if (k.gifted_by) t["gifter"] = k.gifted_by->display_name;
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          add_actor(t, k.gifter);
          t["count"] = std::to_string(k.count);
          t["count_text"] = counted(k.count, "sub", "subs");
          t["amount"] = std::to_string(k.count);
          t["tier"] = tier_text(k.tier);
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          add_actor(t, k.actor);
          t["amount"] = std::to_string(k.value.amount);
          t["value"] = format_cheer_amount(k.value);
          t["unit"] = gift_unit_text(k.value.unit, k.value.amount);
          if (k.message) t["message"] = k.message->text;
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          add_actor(t, k.actor);
          t["amount"] = format_money(k.money);
          t["currency"] = k.money.currency;
          if (k.content) t["message"] = k.content->text;
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          add_actor(t, k.actor);
          t["amount"] = format_money(k.money);
          t["currency"] = k.money.currency;
          if (k.message) t["message"] = *k.message;
        } else if constexpr (std::is_same_v<K, kinds::RewardRedemption>) {
          add_actor(t, k.actor);
          t["reward"] = k.reward;
          t["cost"] = std::to_string(k.cost);
          if (k.input) t["message"] = *k.input;
        }
      },
      event.kind);
  return t;
}

std::string tier_text(const Tier& tier) {
  return std::visit(
      [](const auto& t) -> std::string {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, TierPrime>)
          return "Prime";
        else if constexpr (std::is_same_v<T, Tier1>)
          return "Tier 1";
        else if constexpr (std::is_same_v<T, Tier2>)
          return "Tier 2";
        else if constexpr (std::is_same_v<T, Tier3>)
          return "Tier 3";
        else
          return t.name;
      },
      tier);
}

std::string gift_unit_text(const PlatformUnit& unit, std::uint64_t amount) {
  const bool one = amount == 1;
  switch (unit.kind) {
    case PlatformUnit::Kind::Bits:
      return one ? "bit" : "bits";
    case PlatformUnit::Kind::Kicks:
      return one ? "KICK" : "KICKs";
    case PlatformUnit::Kind::Jewels:
      return one ? "jewel" : "jewels";
    case PlatformUnit::Kind::Other:
      return unit.other;
  }
  return unit.other;
}

std::string format_cheer_amount(const PlatformValue& value) {
  return format_thousands_u64(value.amount) + " " + gift_unit_text(value.unit, value.amount);
}

std::string upgrade_legacy_tokens(std::string text) {
  constexpr std::pair<std::string_view, std::string_view> kOld[] = {
      {"{months} months", "{months_text}"},
      {"{count} subs", "{count_text}"},
      {"{viewers} viewers", "{viewers_text}"},
  };
  for (const auto& [from, to] : kOld) boost::algorithm::replace_all(text, from, to);
  return text;
}

std::string render_alert_template(std::string_view template_text, const TokenMap& tokens) {
  auto parsed = templates::parse_template(upgrade_legacy_tokens(std::string(template_text)));
  if (!parsed) return std::string(template_text);
  return templates::render_template(*parsed, tokens);
}

std::vector<TextPart> render_alert_template_parts(std::string_view template_text, const TokenMap& tokens) {
  auto parsed = templates::parse_template(upgrade_legacy_tokens(std::string(template_text)));
  if (!parsed) {
    if (template_text.empty()) return {};
    return {TextPart{std::string(template_text), false}};
  }
  const std::vector<std::string> names = templates::template_names(*parsed);
  const std::vector<std::string_view> highlighted(names.begin(), names.end());
  return templates::render_template_parts(*parsed, tokens, highlighted);
}

std::string apply_filter(const templates::TemplateFilter& filter, std::string_view text) {
  return templates::apply_template_filter(filter, text);
}

bool is_known_token(std::string_view name, const FieldKeys& field_keys) {
  if (std::find(kBuiltinTokens.begin(), kBuiltinTokens.end(), name) != kBuiltinTokens.end()) return true;
  return field_keys.contains(name);
}

// Braces and the name characters are ASCII, so a byte scan finds the same tokens as a
// character scan: no byte of a multi-byte character can be mistaken for one.
std::vector<std::string> template_tokens(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    if (open + 1 < text.size() && text[open + 1] == '{') {
      i = open + 2;
      continue;
    }
    const std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    const std::string_view name = inner.substr(0, inner.find('|'));
    if (!name.empty() && std::all_of(name.begin(), name.end(), is_token_char)) out.emplace_back(name);
    i = close + 1;
  }
  return out;
}

std::optional<AlertRuleError> check_text_tokens(std::string_view variation_name, std::string_view text,
                                                const FieldKeys& field_keys) {
  for (const std::string& name : template_tokens(text)) {
    if (!is_known_token(name, field_keys)) {
      return AlertRuleError{AlertRuleError::Kind::UnknownToken, std::string(variation_name), name};
    }
  }
  return std::nullopt;
}

}  // namespace qv::alerts
