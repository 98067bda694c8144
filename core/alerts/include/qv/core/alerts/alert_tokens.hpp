#pragma once
// The `{token}` vocabulary of alert titles, bodies and custom HTML: the token values of
// one event, the rewrite of old token forms, the token scanner and the known-token
// test. Pure functions; any thread.
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/alerts/alert_rule_error.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform_value.hpp"
#include "qv/core/events/text_part.hpp"
#include "qv/core/events/tier.hpp"
#include "qv/core/templates/template.hpp"

namespace qv::alerts {

// Token name to text, ordered by name.
using TokenMap = std::map<std::string, std::string, std::less<>>;
// The custom field keys of one variation, the tokens it adds to the built-in ones.
using FieldKeys = std::set<std::string, std::less<>>;

inline constexpr std::array<std::string_view, 18> kBuiltinTokens{
    "name",   "user",   "tier",    "unit",    "cost",     "count",    "value",      "amount",      "months",
    "gifter", "reward", "message", "viewers", "platform", "currency", "count_text", "months_text", "viewers_text"};

// The tokens one event offers; every event has `platform`.
[[nodiscard]] TokenMap event_tokens(const Event& event);

// "Prime", "Tier 1", "Tier 2", "Tier 3", or a platform level's own name.
[[nodiscard]] std::string tier_text(const Tier& tier);

// "bit"/"bits", "KICK"/"KICKs", "jewel"/"jewels" (singular for 1), or another unit's name.
[[nodiscard]] std::string gift_unit_text(const PlatformUnit& unit, std::uint64_t amount);

// The amount with thousands separators, a blank and its unit: "1,200 bits", "1 KICK".
[[nodiscard]] std::string format_cheer_amount(const PlatformValue& value);

// Rewrites "{months} months", "{count} subs" and "{viewers} viewers" to the `_text`
// tokens. Takes the text by value so that a template without them moves through.
[[nodiscard]] std::string upgrade_legacy_tokens(std::string template_text);

// Old token forms rewritten, parsed and rendered with the tokens; a template that does
// not parse is shown as given.
[[nodiscard]] std::string render_alert_template(std::string_view template_text, const TokenMap& tokens);

// The same as runs of text, every placeholder's value marked; a template that does not
// parse gives one plain run holding it as given.
[[nodiscard]] std::vector<TextPart> render_alert_template_parts(std::string_view template_text, const TokenMap& tokens);

// One filter step of a placeholder (upper, lower, title, truncate:N, default:text).
[[nodiscard]] std::string apply_filter(const templates::TemplateFilter& filter, std::string_view text);

// One of the 18 built-in names (exact case) or one of the variation's field keys.
[[nodiscard]] bool is_known_token(std::string_view name, const FieldKeys& field_keys);

// The token names in the text, in order: `{name}` or `{name|filters}` where the name is
// ASCII letters, digits, ':' and '_'; a doubled "{{" opens nothing.
[[nodiscard]] std::vector<std::string> template_tokens(std::string_view text);

// The unknown-token error for the first token of the text that isn't known.
[[nodiscard]] std::optional<AlertRuleError> check_text_tokens(std::string_view variation_name, std::string_view text,
                                                              const FieldKeys& field_keys);

}  // namespace qv::alerts
