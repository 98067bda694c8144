#pragma once
// An auto-reply: when a chat message matches the rule's `Match`, the bot answers with the
// rule's reply. Stored as the `rule` text of one `autoreplies` row. Plain data.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/events/roles.hpp"
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

enum class MatchKind { Contains, Word, StartsWith, Regex };
QV_JSON_ENUM(MatchKind, "contains", "word", "starts_with", "regex")

// Exact, case-sensitive; otherwise the unknown-variant message listing the four names.
[[nodiscard]] Result<MatchKind, std::string> match_kind_from_name(std::string_view name);

struct Match {
  MatchKind kind = MatchKind::Contains;
  std::string text;
  bool case_sensitive = false;

  friend bool operator==(const Match&, const Match&) = default;
};
QV_JSON_RECORD(Match,
               field("kind", &Self::kind, defaulted),
               field("text", &Self::text),
               field("case_sensitive", &Self::case_sensitive, defaulted))

struct AutoReply {
  std::string id;
  std::string name;
  bool enabled = true;
  Match match;
  std::string reply;                // a message template
  std::vector<Platform> platforms;  // empty: every platform
  std::uint32_t cooldown_s = 30;
  std::uint32_t user_cooldown_s = 120;
  RoleLevel min_role = RoleLevel::Everyone;
  bool only_when_live = true;

  friend bool operator==(const AutoReply&, const AutoReply&) = default;
};
QV_JSON_RECORD(AutoReply,
               field("id", &Self::id, defaulted),
               field("name", &Self::name),
               field("enabled", &Self::enabled, defaulted),
               field("match", &Self::match),
               field("reply", &Self::reply),
               field("platforms", &Self::platforms, defaulted),
               field("cooldown_s", &Self::cooldown_s, defaulted),
               field("user_cooldown_s", &Self::user_cooldown_s, defaulted),
               field("min_role", &Self::min_role, defaulted),
               field("only_when_live", &Self::only_when_live, defaulted))

}  // namespace qv::bot
