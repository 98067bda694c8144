#pragma once
// Turning chat and alert texts into something a voice can read: links, e-mail addresses
// and markup out, long digit runs and stretched letters tamed, cut to a length at a word
// boundary; plus the questions the speech judges ask about a message. Lengths count
// characters (scalar values). Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/events/content.hpp"

namespace qv::moderation {

// The longest text the voice is ever given.
inline constexpr std::size_t kSpeechClipChars = 500;

struct SpeakableText {
  std::string text;
  std::uint64_t emotes = 0;
  bool has_link = false;
  friend bool operator==(const SpeakableText&, const SpeakableText&) = default;
};

// The message as its fragments read: emotes counted and links marked, not spoken;
// mentions by login. A message without fragments is its text as it stands.
[[nodiscard]] SpeakableText speakable_text(const Content& content);

// The text after a leading speech command ("!tts hello" -> "hello"), compared with ASCII
// letters in any case; none when the text doesn't open with the command as a word.
[[nodiscard]] std::optional<std::string> strip_speech_command(std::string_view text, std::string_view command);

// Whether the text holds a link ("://", "www." or a host the link finder sees); e-mail
// addresses alone don't count.
[[nodiscard]] bool contains_link(std::string_view text);

// Whether a message is mostly emotes, or repeats the same words.
[[nodiscard]] bool is_emote_or_repeat_spam(std::string_view text, std::uint64_t emotes);

// The normalized text with "<", ">", "[" and "]" turned into spaces.
[[nodiscard]] std::string strip_markup_brackets(std::string_view text);

// The readable words, within `limit` characters: links, "@" words and words without a
// letter or digit dropped, 5+ digit words read as "number", runs of a character cut to 3.
// Stops at the first word that doesn't fit; empty when even the first doesn't.
[[nodiscard]] std::string clean_speech_text(std::string_view text, std::uint64_t limit);

// The words within 500 characters; a longer first word is cut to its first 500.
[[nodiscard]] std::string clip_speech_text(std::string_view text);

}  // namespace qv::moderation
