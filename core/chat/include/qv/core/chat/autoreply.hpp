#pragma once
// Auto-replies: the check that turns a stored rule into its ready-to-match form, the
// preparation of texts for matching, matching one message, finding the first rule a
// message triggers, the cooldown tracker and the answer step. Pure; the cooldown
// tracker belongs to the engine state, which serialises calls on it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/regex/reply_regex.hpp"
#include "qv/result.hpp"

namespace qv::chat {

inline constexpr std::size_t kMatchTextMaxChars = 2000;
inline constexpr std::size_t kMaxAutoReplies = 100;

struct AutoReplyError {
  enum class Kind {
    BadName,
    BadMatchText,
    Pattern,  // PatternProblem, PatternTooComplex or PatternMatchesAll, in `pattern`
    EmptyReply,
    ReplyTooLong,
    BadReply,
    BadCooldown,
  };
  Kind kind = Kind::BadName;
  ReplyRegexError pattern;                  // Pattern
  std::uint64_t length = 0;                 // ReplyTooLong: characters
  templates::TemplateError template_error;  // BadReply
  std::string field;                        // BadCooldown: "cooldown_s" or "user_cooldown_s"
  friend bool operator==(const AutoReplyError&, const AutoReplyError&) = default;

  [[nodiscard]] std::string message() const;
};

struct CompiledAutoReply {
  bot::AutoReply rule;
  templates::Template reply;
  std::string pattern;         // contains, word, starts_with: the prepared match text
  std::optional<Regex> regex;  // regex
};

[[nodiscard]] Result<CompiledAutoReply, AutoReplyError> check_autoreply(const bot::AutoReply& rule);

// NFKC of the first 2,000 characters, runs of white space and control characters as
// one space with none at the ends, lower-cased unless case-sensitive.
[[nodiscard]] std::string normalize_match_text(std::string_view text, bool case_sensitive);

struct PreparedAutoReplies {
  std::vector<CompiledAutoReply> usable;
  std::vector<std::pair<std::string, AutoReplyError>> errors;  // (id, error)
};

// The first 100 rules, each checked; both lists in stored order.
[[nodiscard]] PreparedAutoReplies check_autoreplies(const std::vector<bot::AutoReply>& rules);

[[nodiscard]] bool match_autoreply_pattern(const CompiledAutoReply& compiled, std::string_view message);

// The first usable rule that is enabled, on this platform, allowed for the author,
// live if it must be, and whose pattern matches.
[[nodiscard]] const CompiledAutoReply* find_autoreply(const PreparedAutoReplies& list, Platform platform,
                                                      const Actor& author, std::string_view message, bool live);

// Last answers per (rule id, platform) and per (rule id, platform, user key).
class AutoReplyCooldowns {
 public:
  // The larger wait of the rule's cooldown there (at least 5 s) and the user's; 0 when free.
  [[nodiscard]] std::uint64_t seconds_left(const CompiledAutoReply& compiled, Platform platform,
                                           std::string_view user_key, std::int64_t now_ms) const;
  void start(const CompiledAutoReply& compiled, Platform platform, std::string_view user_key, std::int64_t now_ms);

 private:
  std::map<std::pair<std::string, Platform>, std::int64_t> by_rule_;
  std::map<std::tuple<std::string, Platform, std::string>, std::int64_t> by_user_;
};

// The sanitised reply with `user` (the author's display name) and `platform` set.
[[nodiscard]] std::string render_autoreply_reply(const CompiledAutoReply& compiled, Platform platform,
                                                 const Actor& author, const templates::TemplateValues& values);

struct AutoReplyAnswer {
  enum class Kind { Cooling, Reply };
  Kind kind = Kind::Reply;
  std::string id;
  std::uint64_t seconds_left = 0;  // Cooling
  std::string text;                // Reply
  friend bool operator==(const AutoReplyAnswer&, const AutoReplyAnswer&) = default;
};

// Why no auto-reply was sent, as the diagnostic log shows it.
struct AutoReplyNotSent {
  enum class Kind { Cooldown, NoMatch };
  Kind kind = Kind::NoMatch;
  std::string rule_id;             // Cooldown
  std::uint64_t seconds_left = 0;  // Cooldown
  friend bool operator==(const AutoReplyNotSent&, const AutoReplyNotSent&) = default;

  // "NoMatch", "Cooldown { rule_id: \"r1\", seconds_left: 3 }".
  [[nodiscard]] std::string debug_text() const;
};

// None when no rule answers or the reply renders empty (then no cooldown starts).
[[nodiscard]] std::optional<AutoReplyAnswer> autoreply_answer(const PreparedAutoReplies& list,
                                                              AutoReplyCooldowns& cooldowns, Platform platform,
                                                              const Actor& author, std::string_view message, bool live,
                                                              const templates::TemplateValues& values,
                                                              std::int64_t now_ms);

// A rule as the starter set and new drafts make it: no id, enabled, case-insensitive,
// every platform, 30 s and 120 s cooldowns, everyone, only while live.
[[nodiscard]] bot::AutoReply autoreply_starter(std::string name, bot::MatchKind kind, std::string pattern,
                                               std::string reply);

}  // namespace qv::chat
