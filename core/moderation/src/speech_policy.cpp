#include "qv/core/moderation/speech_policy.hpp"

#include <algorithm>
#include <type_traits>

#include "qv/core/moderation/blocked_content.hpp"
#include "qv/core/moderation/chat_filter.hpp"
#include "qv/core/moderation/matching_text.hpp"
#include "qv/core/moderation/speech_text.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::moderation {
namespace {

constexpr std::uint64_t kNameChars = 40;
constexpr RoleFlags kSubsMods =
    roles::BROADCASTER | roles::MODERATOR | roles::VIP | roles::SUBSCRIBER | roles::MEMBER | roles::FOUNDER;

constexpr std::string_view kTtsOff = "TTS is off";
constexpr std::string_view kBelowMinimum = "below the minimum amount";
constexpr std::string_view kNotReadKind = "this event type isn't read aloud";
constexpr std::string_view kNoMessage = "no message";
constexpr std::string_view kNothingReadable = "nothing readable left";

constexpr std::string_view kChatOff = "chat TTS is off";
constexpr std::string_view kNotLive = "only live chat is read aloud";
constexpr std::string_view kSharedChat = "shared chat messages aren't read aloud";
constexpr std::string_view kNotChat = "not a chat message";
constexpr std::string_view kBot = "bot messages aren't read aloud";
constexpr std::string_view kSubsModsOnly = "chat TTS is limited to subscribers and moderators";
constexpr std::string_view kMissingCommand = "missing TTS command";
constexpr std::string_view kBotCommand = "bot commands aren't read aloud";
constexpr std::string_view kLinks = "links aren't read aloud";
constexpr std::string_view kBlockedContent = "blocked content";
constexpr std::string_view kBlockedWord = "blocked word";
constexpr std::string_view kSpam = "emote or repeat spam";

bool meets_minimum(const std::vector<Money>& minimums, const Money& amount) {
  return std::any_of(minimums.begin(), minimums.end(), [&](const Money& m) {
    return ascii_iequal(m.currency, amount.currency) && m.minor <= amount.minor;
  });
}

struct AlertMessage {
  std::optional<std::string> text;
  std::optional<std::string_view> skip;
};

AlertMessage alert_message(const bot::TtsPolicy& policy, const EventKind& kind) {
  return std::visit(
      [&](const auto& k) -> AlertMessage {
        using K = std::remove_cvref_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.amount < policy.min_platform_value) return {std::nullopt, kBelowMinimum};
          return {k.message ? std::optional(k.message->text) : std::nullopt, std::nullopt};
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          if (!meets_minimum(policy.min_amounts, k.money)) return {std::nullopt, kBelowMinimum};
          return {k.content ? std::optional(k.content->text) : std::nullopt, std::nullopt};
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (!meets_minimum(policy.min_amounts, k.money)) return {std::nullopt, kBelowMinimum};
          return {k.message, std::nullopt};
        } else if constexpr (std::is_same_v<K, kinds::RewardRedemption>) {
          return {k.input, std::nullopt};
        } else {
          return {std::nullopt, kNotReadKind};
        }
      },
      kind);
}

bool caught_by_filter(const bot::FilterConfig& moderation, RoleFlags roles, std::string_view text) {
  return judge_message(moderation, roles, text, 0).action.has_value();
}

std::string_view after_leading_white_space(std::string_view text) { return trim_start_unicode_ws(text); }

// The speech checks a text must pass; the first that fails names the reason.
std::optional<std::string_view> final_check(const bot::TtsPolicy& policy, const bot::WordRule& words,
                                            std::initializer_list<const std::string*> texts) {
  if (policy.chat.skip_links) {
    for (const std::string* t : texts) {
      if (t != nullptr && contains_link(*t)) return kLinks;
    }
  }
  for (const std::string* t : texts) {
    if (t != nullptr && contains_blocked_content(*t)) return kBlockedContent;
  }
  for (const std::string* t : texts) {
    if (t != nullptr && word_rule_blocks(words, *t)) return kBlockedWord;
  }
  return std::nullopt;
}

bool letters_and_digits_only(std::string_view piece, std::string& out) {
  bool any = false;
  for (std::size_t at = 0; at < piece.size();) {
    const DecodedChar d = decode_char(piece, at);
    if (is_alphanumeric(d.value)) {
      out.append(piece.substr(at, d.size));
      any = true;
    }
    at += d.size;
  }
  return any;
}

bool list_matches(const bot::WordRule& rule, std::string_view text) {
  if (!rule.lookalikes) return find_blocked_term(rule, text, std::nullopt).has_value();
  const std::string skeleton = lookalike_skeleton(text);
  return find_blocked_term(rule, text, skeleton).has_value();
}

}  // namespace

bool word_rule_blocks(const bot::WordRule& rule, std::string_view text) {
  if (!rule.enabled || rule.list.empty()) return false;
  if (list_matches(rule, text)) return true;
  if (!rule.lookalikes) return false;
  std::string squeezed;
  for (const std::string_view piece : split_unicode_ws(text)) {
    std::string kept;
    if (!letters_and_digits_only(piece, kept)) continue;
    if (!squeezed.empty()) squeezed += ' ';
    squeezed += kept;
  }
  return list_matches(rule, squeezed);
}

SpeechVerdict judge_alert_speech(const bot::TtsPolicy& policy, const bot::FilterConfig& moderation,
                                 const Event& event) {
  if (!policy.enabled) return SpeechVerdict::skip(std::string(kTtsOff));
  const AlertMessage found = alert_message(policy, event.kind);
  if (found.skip) return SpeechVerdict::skip(std::string(*found.skip));
  if (!found.text || trim_unicode_ws(*found.text).empty()) return SpeechVerdict::skip(std::string(kNoMessage));
  const std::string& message = *found.text;

  const Actor* actor = event_actor(event.kind);
  const RoleFlags roles = actor != nullptr ? actor->roles : 0;
  if (caught_by_filter(moderation, roles, message)) {
    return SpeechVerdict::hold(clean_speech_text(message, policy.max_chars));
  }
  std::string text = clean_speech_text(message, policy.max_chars);
  if (text.empty()) return SpeechVerdict::skip(std::string(kNothingReadable));
  if (caught_by_filter(moderation, roles, text)) return SpeechVerdict::hold(std::move(text));

  if (policy.read_names && actor != nullptr && !actor->anonymous) {
    // A name with nothing readable in it is left out rather than read as " says: ...".
    const std::string name = clean_speech_text(actor->display_name, kNameChars);
    if (!name.empty()) text = name + " says: " + text;
  }
  return policy.hold_for_approval ? SpeechVerdict::hold(std::move(text)) : SpeechVerdict::speak(std::move(text));
}

ChatTtsDecision chat_tts_decision(const bot::TtsPolicy& policy, const bot::WordRule& words, const Event& event) {
  const bot::ChatTtsConfig& chat = policy.chat;
  if (!policy.enabled || !chat.enabled) return SpeechVerdict::skip(std::string(kChatOff));
  if (event.origin != EventOrigin::Live) return SpeechVerdict::skip(std::string(kNotLive));
  if (event.channel) return SpeechVerdict::skip(std::string(kSharedChat));
  const auto* message = std::get_if<kinds::ChatMessage>(&event.kind);
  if (message == nullptr) return SpeechVerdict::skip(std::string(kNotChat));
  const Actor& actor = message->actor;
  if ((actor.roles & roles::BOT) != 0) return SpeechVerdict::skip(std::string(kBot));
  if (chat.mode == bot::ChatTtsMode::SubsMods && (actor.roles & kSubsMods) == 0) {
    return SpeechVerdict::skip(std::string(kSubsModsOnly));
  }

  const SpeakableText fragments = speakable_text(message->content);
  const std::string clean_message = normalize_for_matching(message->content.text);
  const std::string clean_fragments = normalize_for_matching(fragments.text);
  const std::string clean_name = normalize_for_matching(actor.display_name);

  std::string spoken;
  if (chat.mode == bot::ChatTtsMode::Command) {
    const auto in_message = strip_speech_command(clean_message, chat.command);
    auto in_fragments = strip_speech_command(clean_fragments, chat.command);
    if (!in_message || !in_fragments) return SpeechVerdict::skip(std::string(kMissingCommand));
    spoken = std::move(*in_fragments);
  } else {
    if (after_leading_white_space(clean_message).starts_with('!') ||
        after_leading_white_space(clean_fragments).starts_with('!')) {
      return SpeechVerdict::skip(std::string(kBotCommand));
    }
    spoken = clean_fragments;
  }

  const bool read_name = policy.read_names && !actor.anonymous;
  if (chat.skip_links && (fragments.has_link || contains_link(clean_message) || contains_link(spoken) ||
                          (read_name && contains_link(clean_name)))) {
    return SpeechVerdict::skip(std::string(kLinks));
  }
  if (contains_blocked_content(clean_message) || contains_blocked_content(spoken) ||
      contains_blocked_content(clean_name)) {
    return SpeechVerdict::skip(std::string(kBlockedContent));
  }
  if (word_rule_blocks(words, clean_message) || word_rule_blocks(words, spoken) ||
      word_rule_blocks(words, clean_name)) {
    return SpeechVerdict::skip(std::string(kBlockedWord));
  }
  if (chat.skip_emote_spam && is_emote_or_repeat_spam(spoken, fragments.emotes)) {
    return SpeechVerdict::skip(std::string(kSpam));
  }

  const std::string cut = clean_speech_text(spoken, chat.max_chars);
  if (cut.empty()) return SpeechVerdict::skip(std::string(kNothingReadable));
  std::optional<std::string> cut_name;
  if (read_name) {
    std::string name = clean_speech_text(clean_name, kNameChars);
    if (!name.empty()) cut_name = std::move(name);
  }
  const std::string full = cut_name ? *cut_name + " says: " + cut : cut;

  const std::string* name_ptr = cut_name ? &*cut_name : nullptr;
  if (const auto reason = final_check(policy, words, {&cut, name_ptr, &full})) {
    return SpeechVerdict::skip(std::string(*reason));
  }
  return policy.hold_for_approval ? SpeechVerdict::hold(full) : SpeechVerdict::speak(full);
}

std::optional<std::string> check_chat_speech_settings(const bot::ChatTtsConfig& chat) {
  const std::string_view command = trim_unicode_ws(chat.command);
  const bool command_ok =
      command.size() >= 2 && command.size() <= 20 && command.front() == '!' &&
      std::all_of(command.begin() + 1, command.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
      });
  if (!command_ok) return "chat.command: start with ! followed by 1 to 19 letters, numbers, - or _.";
  if (chat.cooldown_s > 300) return "chat.cooldown_s: per-person cooldown must be 0 to 300 seconds.";
  if (chat.global_cooldown_s > 60) return "chat.global_cooldown_s: gap between messages must be 0 to 60 seconds.";
  if (chat.queue_limit < 1 || chat.queue_limit > 20) {
    return "chat.queue_limit: queue cap must be between 1 and 20 messages.";
  }
  if (chat.max_chars < 10 || chat.max_chars > 300) return "chat.max_chars: chat TTS can read 10 to 300 characters.";
  return std::nullopt;
}

}  // namespace qv::moderation
