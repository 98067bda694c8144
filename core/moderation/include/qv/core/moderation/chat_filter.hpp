#pragma once
// The chat moderation filter: judges one message against the user's filter settings
// and answers the most severe thing a rule asks for. Runs on every chat message and on
// alert messages about to be read aloud. No I/O, no lock; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/bot/filter_config.hpp"
#include "qv/core/events/roles.hpp"
#include "qv/core/moderation/filter_verdict.hpp"

namespace qv::moderation {

// `emote_count` is the number of emote fragments of the message (0 for alert speech).
// Chatters holding any of `exempt_roles` always pass.
[[nodiscard]] FilterVerdict judge_message(const bot::FilterConfig& config, RoleFlags roles, std::string_view text,
                                          std::uint64_t emote_count);

// The first term of `words.list`, as written there, that the text holds. With
// `lookalikes` on, terms are compared in skeleton form and `skeleton` (the text's
// look-alike skeleton) must be given; without it the answer is none. Without
// `lookalikes`, terms match whole words of the normalized, lower-cased text.
[[nodiscard]] std::optional<std::string> find_blocked_term(const bot::WordRule& words, std::string_view text,
                                                           std::optional<std::string_view> skeleton);

}  // namespace qv::moderation
