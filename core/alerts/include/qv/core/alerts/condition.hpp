#pragma once
// Condition: when a variation of an alert (or of a design) may play. A tree: `all` and
// `any` hold further conditions. JSON: an object tagged by `type` with the variant's own
// members beside it, or an array with the tag first. The tag may also be the variant's
// position (0-10) where the condition is read from buffered content (the elements of an
// `of` list); read straight from text or from a value tree it must be a name.
// Plain value; any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv {
struct Event;
}  // namespace qv

namespace qv::alerts {

struct Condition;

// The event's amount (money, bits, viewers, gifted subs) reaches `value`; with a
// currency, only money in that currency counts.
struct AmountAtLeast {
  double value = 0;
  std::optional<std::string> currency;
  bool operator==(const AmountAtLeast&) const = default;
};
// The event's amount stays under `value`.
struct AmountBelow {
  double value = 0;
  std::optional<std::string> currency;
  bool operator==(const AmountBelow&) const = default;
};
struct TierAtLeast {
  std::uint8_t tier = 0;
  bool operator==(const TierAtLeast&) const = default;
};
struct TierIs {
  std::uint8_t tier = 0;
  bool operator==(const TierIs&) const = default;
};
struct MonthsAtLeast {
  std::uint32_t months = 0;
  bool operator==(const MonthsAtLeast&) const = default;
};
struct PlatformIs {
  Platform platform = Platform::Twitch;
  bool operator==(const PlatformIs&) const = default;
};
// A gifted subscription, or a gift batch.
struct IsGifted {
  bool operator==(const IsGifted&) const = default;
};
// The event carries a chat message.
struct HasMessage {
  bool operator==(const HasMessage&) const = default;
};
struct MessageContains {
  std::string text;
  bool operator==(const MessageContains&) const = default;
};
// Every condition of `of` holds (an empty list holds).
struct All {
  std::vector<Condition> of;
  bool operator==(const All&) const = default;
};
// At least one condition of `of` holds.
struct Any {
  std::vector<Condition> of;
  bool operator==(const Any&) const = default;
};

QV_JSON_RECORD_NAMED(AmountAtLeast, "Condition::AmountAtLeast", field("value", &Self::value),
                     field("currency", &Self::currency))
QV_JSON_RECORD_NAMED(AmountBelow, "Condition::AmountBelow", field("value", &Self::value),
                     field("currency", &Self::currency))
QV_JSON_RECORD_NAMED(TierAtLeast, "Condition::TierAtLeast", field("tier", &Self::tier))
QV_JSON_RECORD_NAMED(TierIs, "Condition::TierIs", field("tier", &Self::tier))
QV_JSON_RECORD_NAMED(MonthsAtLeast, "Condition::MonthsAtLeast", field("months", &Self::months))
QV_JSON_RECORD_NAMED(PlatformIs, "Condition::PlatformIs", field("platform", &Self::platform))
QV_JSON_RECORD_NAMED(IsGifted, "Condition::IsGifted")
QV_JSON_RECORD_NAMED(HasMessage, "Condition::HasMessage")
QV_JSON_RECORD_NAMED(MessageContains, "Condition::MessageContains", field("text", &Self::text))
QV_JSON_RECORD_NAMED(All, "Condition::All", field("of", &Self::of))
QV_JSON_RECORD_NAMED(Any, "Condition::Any", field("of", &Self::of))

// Alternatives in declaration order; the order is the numeric tag and the order of the
// names in "unknown variant" messages.
using ConditionVariant = std::variant<AmountAtLeast, AmountBelow, TierAtLeast, TierIs, MonthsAtLeast, PlatformIs,
                                      IsGifted, HasMessage, MessageContains, All, Any>;
QV_JSON_TAGGED_NUMERIC(ConditionVariant, "Condition", "type", "amount_at_least", "amount_below", "tier_at_least", "tier_is",
               "months_at_least", "platform_is", "is_gifted", "has_message", "message_contains", "all", "any")

// A named type over the variant, so that `all` and `any` can hold lists of it.
struct Condition : ConditionVariant {
  using ConditionVariant::ConditionVariant;
  Condition() = default;
  bool operator==(const Condition&) const = default;

  // Whether the event meets the condition; `all` and `any` stop at the first member
  // that decides. Defined with the rule matching (alert_match.hpp).
  [[nodiscard]] bool matches(const Event& event) const;
};

// The position (0-10) of the variant a `type` name stands for, or the "unknown variant"
// text listing the eleven names.
[[nodiscard]] Result<std::size_t, std::string> condition_type_from_name(std::string_view name);

// The condition as a value tree (answers and live frames): keys in byte order,
// `currency` null when none, `value` null when not finite.
[[nodiscard]] json::Value serialize_condition(const Condition& c);

}  // namespace qv::alerts

namespace qv::json {

// Reads and writes as the tagged variant. A variant that lacks its one member in the
// array form is reported as "... with 1 elements", the wording condition errors use.
template <>
struct Codec<alerts::Condition> {
  using Base = Codec<alerts::ConditionVariant>;
  static std::string expected() { return Base::expected(); }
  static bool read(TextReader& in, alerts::Condition& out) {
    if (Base::read(in, out)) return true;
    pluralize(in.error().message);
    return false;
  }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, alerts::Condition& out) {
    if (Base::read(in, n, out)) return true;
    pluralize(in.error().message);
    return false;
  }
  static void write(Writer& w, const alerts::Condition& v) { Base::write(w, v); }
  static Value to_value(const alerts::Condition& v) { return Base::to_value(v); }

  static void pluralize(std::string& message) {
    constexpr std::string_view kOne = " with 1 element";
    if (message.ends_with(kOne)) message += 's';
  }
};

}  // namespace qv::json
