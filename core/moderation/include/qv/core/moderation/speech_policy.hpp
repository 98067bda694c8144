#pragma once
// Whether an alert or a chat message is read aloud, held for the streamer's approval or
// skipped, and the exact text spoken; plus the check of the chat speech settings.
// Cooldowns, the queue limit and playback are the caller's. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/bot/chat_tts.hpp"
#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/tts_policy.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/moderation/speech_verdict.hpp"

namespace qv::moderation {

// The alert pipeline's question for every incoming event: tips, paid messages, platform
// gifts above their minimums and reward redemptions with typed text may be read; a
// message the chat filter catches waits for approval.
[[nodiscard]] SpeechVerdict judge_alert_speech(const bot::TtsPolicy& policy, const bot::FilterConfig& moderation,
                                               const Event& event);

// The chat pipeline's question for every incoming event, after its own holds.
[[nodiscard]] ChatTtsDecision chat_tts_decision(const bot::TtsPolicy& policy, const bot::WordRule& words,
                                                const Event& event);

// Whether the chat word filter blocks a text; with look-alikes on, also once punctuation
// inside its words is squeezed out ("b.a.d-w.o.r.d").
[[nodiscard]] bool word_rule_blocks(const bot::WordRule& rule, std::string_view text);

// The first problem of the chat speech settings, or none.
[[nodiscard]] std::optional<std::string> check_chat_speech_settings(const bot::ChatTtsConfig& chat);

}  // namespace qv::moderation
