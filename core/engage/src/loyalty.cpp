#include "qv/core/engage/loyalty.hpp"

#include <algorithm>
#include <limits>
#include <variant>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/chat/reply_text.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "viewer_rules.hpp"

namespace qv::engage {

namespace {

constexpr std::uint32_t kMaxBonus = 1'000'000;

bool is_name_char(char32_t c) { return is_alphanumeric(c) || c == U' ' || c == U'-' || c == U'_'; }

// A signed decimal with an optional sign and nothing else, "," and "_" allowed as
// digit separators; none on overflow.
std::optional<std::int64_t> parse_amount(std::string_view arg) {
  std::string digits;
  for (char c : arg)
    if (c != ',' && c != '_') digits.push_back(c);
  return chat::parse_signed_decimal(digits);
}

std::uint32_t gift_batch_bonus(std::uint32_t sub_bonus, std::uint32_t count) {
  const std::uint64_t product = static_cast<std::uint64_t>(sub_bonus) * count;
  const std::uint64_t saturated = std::min<std::uint64_t>(product, std::numeric_limits<std::uint32_t>::max());
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(saturated, kMaxBonus));
}

std::uint32_t points_for(const bot::LoyaltyConfig& config, const EventKind& kind) {
  return std::visit(
      [&](const auto& k) -> std::uint32_t {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Follow>) return config.follow_bonus;
        if constexpr (std::is_same_v<K, kinds::Raid>) return config.raid_bonus;
        if constexpr (std::is_same_v<K, kinds::Subscription>) return k.gifted_by ? 0 : config.sub_bonus;
        if constexpr (std::is_same_v<K, kinds::GiftBatch>) return gift_batch_bonus(config.sub_bonus, k.count);
        if constexpr (std::is_same_v<K, kinds::PlatformGift> || std::is_same_v<K, kinds::PaidMessage>)
          return config.tip_bonus;
        if constexpr (std::is_same_v<K, kinds::Tip>) return k.status == PaymentStatus::Captured ? config.tip_bonus : 0;
        return 0;
      },
      kind);
}

}  // namespace

std::optional<std::string> check_loyalty_config(const bot::LoyaltyConfig& config) {
  const std::string_view name = trim_unicode_ws(config.name);
  const std::size_t chars = char_count(name);
  if (chars == 0 || chars > 20) return "name: call them something 1 to 20 characters long, like points.";
  for (std::size_t i = 0; i < name.size();) {
    const DecodedChar c = decode_char(name, i);
    if (!c.valid || !is_name_char(c.value)) return "name: use letters, numbers, spaces, - and _ only.";
    i += c.size;
  }
  if (config.interval_min < 1 || config.interval_min > 120) return "interval_min: must be between 1 and 120 minutes.";
  const std::pair<const char*, std::uint32_t> amounts[] = {{"per_interval", config.per_interval},
                                                           {"follow_bonus", config.follow_bonus},
                                                           {"sub_bonus", config.sub_bonus},
                                                           {"tip_bonus", config.tip_bonus},
                                                           {"raid_bonus", config.raid_bonus}};
  for (const auto& [field, value] : amounts)
    if (value > kMaxBonus) return std::string(field) + ": must be between 0 and 1,000,000.";
  return std::nullopt;
}

std::optional<std::string> loyalty_command_name(std::string_view currency_name) {
  const std::string name = to_lower(trim_unicode_ws(currency_name));
  if (name.empty() || name.find(' ') != std::string::npos || name == "points") return std::nullopt;
  return "!" + name;
}

std::optional<PointsCommand> parse_points_command(const bot::LoyaltyConfig& config, std::string_view message) {
  using Kind = PointsCommand::Kind;
  const auto command = chat::parse_chat_command(message);
  if (!command) return std::nullopt;
  const std::string word = to_lower(command->word);
  if (word == "!points" || word == loyalty_command_name(config.name)) return PointsCommand{.kind = Kind::Balance};

  Kind kind = Kind::Add;
  std::string usage;
  if (word == "!addpoints") {
    usage = "Use !addpoints @name 100";
  } else if (word == "!removepoints") {
    kind = Kind::Remove;
    usage = "Use !removepoints @name 100";
  } else {
    return std::nullopt;
  }
  const PointsCommand usage_reply{.kind = Kind::Usage, .usage = usage};
  if (command->args.size() < 2) return usage_reply;
  std::string_view target = command->args[0];
  while (!target.empty() && target.front() == '@') target.remove_prefix(1);
  const std::optional<std::int64_t> amount = parse_amount(command->args[1]);
  if (!amount || *amount < 1 || *amount > kMaxPointsChange || target.empty()) return usage_reply;
  return PointsCommand{.kind = kind, .target = to_lower(target), .amount = *amount};
}

LoyaltyBonus bonus_for(const bot::LoyaltyConfig& config, const Event& event) {
  if (!config.enabled || event.origin != EventOrigin::Live) return {};
  const std::uint32_t points = points_for(config, event.kind);
  const Actor* actor = event_actor(event.kind);
  if (points == 0 || actor == nullptr || !may_be_credited(*actor)) return {std::nullopt, points};
  return {*actor, points};
}

}  // namespace qv::engage
