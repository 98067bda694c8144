#include "qv/core/moderation/speech_text.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "qv/core/moderation/link_finder.hpp"
#include "qv/core/moderation/matching_text.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::moderation {
namespace {

constexpr std::uint64_t kSpamEmotes = 5;
constexpr std::size_t kRepeatRun = 4;
constexpr std::size_t kDigitsForNumber = 5;
constexpr std::size_t kStretchKeep = 3;

bool ends_with_white_space(std::string_view text) {
  if (text.empty()) return false;
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return is_white_space(decode_char(text, at).value);
}

void word_break(std::string& out) {
  if (!out.empty() && !ends_with_white_space(out)) out += ' ';
}

bool has_alphanumeric(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    if (is_alphanumeric(d.value)) return true;
    at += d.size;
  }
  return false;
}

bool is_email_address(std::string_view word) {
  constexpr std::string_view kTrim = "!\"'(),.:;?";
  const std::size_t first = word.find_first_not_of(kTrim);
  if (first == std::string_view::npos) return false;
  word = word.substr(first, word.find_last_not_of(kTrim) - first + 1);
  const std::size_t at = word.find('@');
  if (at == std::string_view::npos) return false;
  constexpr std::string_view kForbidden = "/?#:\\";
  const std::string_view local = word.substr(0, at);
  const std::string_view domain = word.substr(at + 1);
  if (local.empty() || local.find_first_of(kForbidden) != std::string_view::npos) return false;
  if (domain.empty() || domain.find_first_of(kForbidden) != std::string_view::npos) return false;
  return domain.find('@') == std::string_view::npos && domain.find('.') != std::string_view::npos;
}

// Runs of one character longer than 3 are cut to 3 ("soooooo" -> "sooo").
std::string cut_stretches(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  char32_t previous = 0;
  std::size_t run = 0;
  for (std::size_t at = 0; at < word.size();) {
    const DecodedChar d = decode_char(word, at);
    run = (run > 0 && d.value == previous) ? run + 1 : 1;
    previous = d.value;
    if (run <= kStretchKeep) out.append(word.substr(at, d.size));
    at += d.size;
  }
  return out;
}

std::optional<std::string> speakable_word(std::string_view word) {
  const std::string lowered = to_lower(word);
  if (lowered.find("://") != std::string::npos || lowered.starts_with("www.") || !find_links(word).empty()) {
    return std::nullopt;
  }
  if (word.find('@') != std::string_view::npos) return std::nullopt;
  const auto digits = std::count_if(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
  std::string out = static_cast<std::size_t>(digits) >= kDigitsForNumber ? std::string("number") : cut_stretches(word);
  if (!has_alphanumeric(out)) return std::nullopt;
  return out;
}

// Appends words while the text stays within `limit` characters.
class WordJoiner {
 public:
  explicit WordJoiner(std::uint64_t limit) : limit_(limit) {}

  // False once a word didn't fit; no later word is tried.
  bool add(std::string_view word) {
    const std::uint64_t chars = char_count(word);
    const std::uint64_t needed = chars + (text_.empty() ? 0 : 1);
    if (used_ + needed > limit_) return false;
    if (!text_.empty()) text_ += ' ';
    text_ += word;
    used_ += needed;
    return true;
  }

  [[nodiscard]] std::string take() { return std::move(text_); }

 private:
  std::uint64_t limit_;
  std::uint64_t used_ = 0;
  std::string text_;
};

}  // namespace

SpeakableText speakable_text(const Content& content) {
  if (content.fragments.empty()) return {content.text, 0, false};
  SpeakableText out;
  for (const Fragment& fragment : content.fragments) {
    if (const auto* text = std::get_if<TextFragment>(&fragment)) {
      out.text += text->text;
    } else if (std::holds_alternative<EmoteFragment>(fragment)) {
      word_break(out.text);
      ++out.emotes;
    } else if (const auto* mention = std::get_if<MentionFragment>(&fragment)) {
      std::string_view login = mention->login;
      while (login.starts_with('@')) login.remove_prefix(1);
      login = trim_unicode_ws(login);
      if (login.empty()) continue;
      word_break(out.text);
      out.text += login;
    } else {
      word_break(out.text);
      out.has_link = true;
    }
  }
  return out;
}

std::optional<std::string> strip_speech_command(std::string_view text, std::string_view command) {
  text = trim_start_unicode_ws(text);
  command = trim_unicode_ws(command);
  if (command.empty() || command.size() > text.size()) return std::nullopt;
  if (!ascii_iequal(text.substr(0, command.size()), command)) return std::nullopt;
  if (!is_char_boundary(text, command.size())) return std::nullopt;
  const std::string_view rest = text.substr(command.size());
  if (!rest.empty() && !is_white_space(decode_char(rest, 0).value)) return std::nullopt;
  return std::string(trim_start_unicode_ws(rest));
}

bool contains_link(std::string_view text) {
  const std::string normalized = normalize_for_matching(text);
  const std::string lowered = to_lower(normalized);
  if (lowered.find("://") != std::string::npos || lowered.find("www.") != std::string::npos) return true;
  std::string joined;
  for (const std::string_view word : split_unicode_ws(normalized)) {
    if (is_email_address(word)) continue;
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return !find_links(joined).empty();
}

bool is_emote_or_repeat_spam(std::string_view text, std::uint64_t emotes) {
  const std::vector<std::string_view> words = split_unicode_ws(text);
  std::vector<std::string> readable;
  for (const std::string_view word : words) {
    if (has_alphanumeric(word)) readable.push_back(to_lower(word));
  }
  const std::uint64_t e = emotes;
  const std::uint64_t units = e + words.size();
  const std::uint64_t r = readable.size();
  if (e > kSpamEmotes) return true;
  if (e >= 3 && r < 2) return true;
  if (units > 0 && (units - r) * 100 > units * 60) return true;
  if (r >= 2) {
    std::size_t run = 1;
    for (std::size_t i = 1; i < readable.size(); ++i) {
      run = readable[i] == readable[i - 1] ? run + 1 : 1;
      if (run >= kRepeatRun) return true;
    }
  }
  if (r >= 4) {
    const std::set<std::string_view> distinct(readable.begin(), readable.end());
    if (distinct.size() == 1 || 3 * distinct.size() < r) return true;
  }
  return false;
}

std::string strip_markup_brackets(std::string_view text) {
  std::string out = normalize_for_matching(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '<' || c == '>' || c == '[' || c == ']'; }, ' ');
  return out;
}

std::string clean_speech_text(std::string_view text, std::uint64_t limit) {
  const std::string stripped = strip_markup_brackets(text);
  WordJoiner joiner(limit);
  for (const std::string_view word : split_unicode_ws(stripped)) {
    const std::optional<std::string> kept = speakable_word(word);
    if (!kept) continue;
    if (!joiner.add(*kept)) break;
  }
  return joiner.take();
}

std::string clip_speech_text(std::string_view text) {
  const std::string stripped = strip_markup_brackets(text);
  const std::vector<std::string_view> words = split_unicode_ws(stripped);
  if (words.empty()) return {};
  if (char_count(words.front()) > kSpeechClipChars) return std::string(truncate_chars(words.front(), kSpeechClipChars));
  WordJoiner joiner(kSpeechClipChars);
  for (const std::string_view word : words) {
    if (!joiner.add(word)) break;
  }
  return joiner.take();
}

}  // namespace qv::moderation
