#include "qv/core/moderation/chat_filter.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "indic_letters.hpp"
#include "qv/core/moderation/link_finder.hpp"
#include "qv/core/moderation/matching_text.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "space_words.hpp"

namespace qv::moderation {
namespace {

using bot::FilterAction;

constexpr std::uint32_t kMaxTimeoutSeconds = 1'209'600;  // 14 days
constexpr std::size_t kShortTermChars = 5;               // shorter terms must match a whole word
constexpr std::size_t kSymbolsMinChars = 8;

constexpr std::array<std::string_view, 22> kSpamPhrases{"buy followers",       "buy viewers",
                                                        "buy primes",          "cheap followers",
                                                        "cheap viewers",       "followers primes and viewers",
                                                        "do you need viewers", "need more viewers",
                                                        "promote your stream", "promote your channel",
                                                        "grow your stream",    "grow your channel",
                                                        "streamboo",           "dogehype",
                                                        "i do commissions",    "open for commissions",
                                                        "i make emotes",       "i can make emotes",
                                                        "i do emotes",         "emotes and overlays",
                                                        "overlays and emotes", "remove the space"};

struct SpamPhrase {
  std::string_view written;
  std::string padded;  // the skeleton between two spaces
  std::string joined;  // the skeleton without its spaces
};

std::string without_spaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (ch != ' ') out += ch;
  }
  return out;
}

// The phrases never change, so their skeletons are worked out once.
const std::vector<SpamPhrase>& spam_phrases() {
  static const std::vector<SpamPhrase> phrases = [] {
    std::vector<SpamPhrase> out;
    for (const std::string_view phrase : kSpamPhrases) {
      const std::string skeleton = lookalike_skeleton(phrase);
      out.push_back({phrase, " " + skeleton + " ", without_spaces(skeleton)});
    }
    return out;
  }();
  return phrases;
}

bool shares(RoleFlags a, RoleFlags b) { return (a & b) != 0; }

class Verdict {
 public:
  explicit Verdict(std::uint32_t timeout_seconds)
      : timeout_seconds_(std::clamp<std::uint32_t>(timeout_seconds, 1, kMaxTimeoutSeconds)) {}

  // A later rule replaces the verdict only when it asks for something more severe.
  void merge(FilterAction action, std::string reason) {
    if (severity(action) <= severity(verdict_.action)) return;
    verdict_.action = action;
    verdict_.seconds = action == FilterAction::Timeout ? timeout_seconds_ : 0;
    verdict_.reason = std::move(reason);
  }

  [[nodiscard]] bool passes() const { return !verdict_.action.has_value(); }
  [[nodiscard]] FilterVerdict take() { return std::move(verdict_); }

 private:
  std::uint32_t timeout_seconds_;
  FilterVerdict verdict_;
};

std::optional<std::string_view> find_spam_phrase(std::string_view skeleton) {
  const std::string padded = " " + std::string(skeleton) + " ";
  const std::vector<std::string_view> words = split_single_spaces(skeleton);
  for (const SpamPhrase& phrase : spam_phrases()) {
    if (padded.find(phrase.padded) != std::string::npos) return phrase.written;
    if (std::find(words.begin(), words.end(), phrase.joined) != words.end()) return phrase.written;
  }
  return std::nullopt;
}

std::string prepare_domain(std::string_view domain) {
  domain = trim_unicode_ws(domain);
  while (domain.starts_with("www.")) domain.remove_prefix(4);
  return to_lower(domain);
}

bool all_links_allowed(const std::vector<std::string>& hosts, const std::vector<std::string>& allow_domains) {
  std::vector<std::string> domains;
  domains.reserve(allow_domains.size());
  for (const std::string& d : allow_domains) {
    std::string prepared = prepare_domain(d);
    if (!prepared.empty()) domains.push_back(std::move(prepared));
  }
  return std::all_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
    return std::any_of(domains.begin(), domains.end(), [&](const std::string& d) {
      return host == d || (host.size() > d.size() && host.ends_with(d) && host[host.size() - d.size() - 1] == '.');
    });
  });
}

void judge_links(const bot::LinkRule& rule, RoleFlags roles, std::string_view text, Verdict& verdict) {
  const std::vector<std::string> hosts = find_links(text);
  if (hosts.empty()) return;
  const bool allowed = all_links_allowed(hosts, rule.allow_domains);
  if (shares(roles, roles::FIRST_TIME) && rule.hold_first_time) {
    if (allowed) return;
    // A first message with a link waits for a moderator, whatever the chatter's roles.
    verdict.merge(FilterAction::Hold, "first message has a link");
    if (shares(roles, rule.allow_roles)) return;
    verdict.merge(rule.action, "link not allowed");
    return;
  }
  if (allowed || shares(roles, rule.allow_roles)) return;
  verdict.merge(rule.action, "link not allowed");
}

bool too_many_capitals(const bot::CapsRule& rule, std::string_view text) {
  std::uint64_t letters = 0;
  std::uint64_t upper = 0;
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    at += d.size;
    if (!is_alphabetic(d.value)) continue;
    ++letters;
    if (is_uppercase(d.value)) ++upper;
  }
  // A message without letters has no capitals to be loud with.
  if (letters == 0 || letters < rule.min_length) return false;
  const std::uint64_t percent = std::max<std::uint8_t>(rule.max_percent, 1);
  return upper * 100 >= letters * percent;
}

bool counts_as_symbol(char32_t c) {
  if (is_alphanumeric(c) || detail::is_indic_letter_or_mark(c)) return false;
  if (c >= 0x0300 && c <= 0x036F) return false;
  return c != 0x200C && c != 0x200D && c != 0xFE0F;
}

bool too_many_symbols(const bot::SymbolRule& rule, std::string_view text) {
  std::uint64_t count = 0;
  std::uint64_t symbols = 0;
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    at += d.size;
    if (is_white_space(d.value)) continue;
    ++count;
    if (counts_as_symbol(d.value)) ++symbols;
  }
  if (count < kSymbolsMinChars) return false;
  const std::uint64_t percent = std::max<std::uint8_t>(rule.max_percent, 1);
  return symbols * 100 > count * percent;
}

bool found_by_skeleton(std::string_view term, std::string_view skeleton, const std::vector<std::string_view>& words,
                       const std::string& skeleton_joined) {
  const std::string t = lookalike_skeleton(term);
  if (t.empty()) return false;
  if (t.find(' ') == std::string::npos && char_count(t) < kShortTermChars) {
    return std::find(words.begin(), words.end(), t) != words.end();
  }
  return skeleton.find(t) != std::string_view::npos || skeleton_joined.find(without_spaces(t)) != std::string::npos;
}

bool alphanumeric_before(std::string_view text, std::size_t end) {
  if (end == 0) return false;
  std::size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return is_alphanumeric(decode_char(text, start).value);
}

bool alphanumeric_at(std::string_view text, std::size_t at) {
  return at < text.size() && is_alphanumeric(decode_char(text, at).value);
}

// Normalized and lower-cased; most terms and messages are ASCII and skip ICU's case mapping.
std::string matching_lower(std::string_view text) {
  std::string normalized = normalize_for_matching(text);
  const bool ascii =
      std::all_of(normalized.begin(), normalized.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? ascii_lower(normalized) : to_lower(normalized);
}

bool found_as_word(std::string_view term, std::string_view message) {
  const std::string t = matching_lower(trim_unicode_ws(term));
  if (t.empty()) return false;
  for (std::size_t hit = message.find(t); hit != std::string_view::npos; hit = message.find(t, hit + t.size())) {
    if (!alphanumeric_before(message, hit) && !alphanumeric_at(message, hit + t.size())) return true;
  }
  return false;
}

}  // namespace

int severity(std::optional<bot::FilterAction> action) {
  if (!action) return 0;
  switch (*action) {
    case FilterAction::Hold:
      return 1;
    case FilterAction::Delete:
      return 2;
    case FilterAction::Timeout:
      return 3;
    case FilterAction::Ban:
      return 4;
  }
  return 0;
}

std::optional<std::string> find_blocked_term(const bot::WordRule& words, std::string_view text,
                                             std::optional<std::string_view> skeleton) {
  if (!words.enabled || words.list.empty()) return std::nullopt;
  if (words.lookalikes) {
    if (!skeleton) return std::nullopt;
    const std::vector<std::string_view> message_words = split_single_spaces(*skeleton);
    const std::string joined = without_spaces(*skeleton);
    for (const std::string& term : words.list) {
      if (found_by_skeleton(term, *skeleton, message_words, joined)) return term;
    }
    return std::nullopt;
  }
  const std::string message = matching_lower(text);
  for (const std::string& term : words.list) {
    if (found_as_word(term, message)) return term;
  }
  return std::nullopt;
}

FilterVerdict judge_message(const bot::FilterConfig& config, RoleFlags roles, std::string_view text,
                            std::uint64_t emote_count) {
  if (shares(roles, config.exempt_roles)) return {};

  const std::string skeleton = lookalike_skeleton(text);
  Verdict verdict(config.timeout_seconds);

  const std::optional<std::string_view> given =
      config.words.lookalikes ? std::optional<std::string_view>(skeleton) : std::nullopt;
  if (const auto term = find_blocked_term(config.words, text, given)) {
    verdict.merge(config.words.action, "blocked term \"" + *term + "\"");
  }

  if (config.solicitation.enabled) {
    if (const auto phrase = find_spam_phrase(skeleton)) {
      verdict.merge(config.solicitation.action, "selling (\"" + std::string(*phrase) + "\")");
    }
  }

  if (config.links.enabled) judge_links(config.links, roles, text, verdict);

  if (config.max_length != 0 && char_count(text) > config.max_length) {
    verdict.merge(FilterAction::Delete, "longer than " + std::to_string(config.max_length) + " characters");
  }

  if (config.caps.enabled && too_many_capitals(config.caps, text)) {
    verdict.merge(config.caps.action, "too many capitals");
  }

  if (config.symbols.enabled && too_many_symbols(config.symbols, text)) {
    verdict.merge(config.symbols.action, "too many symbols");
  }

  if (config.emotes.enabled && emote_count > config.emotes.max) {
    verdict.merge(config.emotes.action, "more than " + std::to_string(config.emotes.max) + " emotes");
  }

  return verdict.take();
}

}  // namespace qv::moderation
