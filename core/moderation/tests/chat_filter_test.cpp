#include "qv/core/moderation/chat_filter.hpp"

#include <gtest/gtest.h>

#include "qv/core/moderation/matching_text.hpp"

namespace qv::moderation {
namespace {

using bot::FilterAction;
using bot::FilterConfig;

// Every rule off, so each test turns on only what it looks at.
FilterConfig quiet() {
  FilterConfig c;
  c.words.enabled = false;
  c.links.enabled = false;
  c.caps.enabled = false;
  c.emotes.enabled = false;
  c.symbols.enabled = false;
  c.solicitation.enabled = false;
  c.exempt_roles = 0;
  c.max_length = 0;
  return c;
}

std::optional<std::string> blocked(const std::vector<std::string>& list, bool lookalikes, std::string_view text) {
  bot::WordRule rule;
  rule.list = list;
  rule.lookalikes = lookalikes;
  const std::string skeleton = lookalike_skeleton(text);
  return find_blocked_term(rule, text, lookalikes ? std::optional<std::string_view>(skeleton) : std::nullopt);
}

TEST(ChatFilter, BlockedTerms) {
  struct Case {
    std::vector<std::string> list;
    bool lookalikes;
    std::string_view text;
    std::optional<std::string> term;
  };
  const Case cases[] = {
      {{"spam"}, true, "S P A M", "spam"},
      {{"spam"}, true, "5p4m", "spam"},
      {{"spam"}, true, "\xD1\x95\xD1\x80\xD0\xB0\xD0\xBC", "spam"},
      {{"spam"}, true, "sppaaam", "spam"},
      {{"bad"}, true, "badge", std::nullopt},
      {{"bad"}, true, "so bad!", std::nullopt},  // "!" is an "i": the word is "badi"
      {{"bad"}, true, "so b4d", "bad"},
      {{"badword"}, true, "xbadwordx", "badword"},
      {{"badword"}, true, "bad word", "badword"},
      {{"Bad"}, false, "that was BAD!", "Bad"},
      {{"Bad"}, false, "badge", std::nullopt},
      {{"Bad"}, false, "abad", std::nullopt},
      {{"bad"}, false, "badbad bad", "bad"},  // a later occurrence may be the whole word
      {{" bad "}, false, "bad", " bad "},     // answered as written, compared trimmed
      {{"   ", "x"}, false, "x", "x"},        // a blank term is skipped
      {{"   "}, true, "anything", std::nullopt},
      {{"caf\xC3\xA9"}, false, "CAFE\xCC\x81!", "caf\xC3\xA9"},
      {{"one", "two"}, false, "two one", "one"},  // list order decides
      {{}, true, "spam", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(blocked(c.list, c.lookalikes, c.text), c.term) << c.text;

  bot::WordRule rule;
  rule.list = {"spam"};
  EXPECT_EQ(find_blocked_term(rule, "spam", std::nullopt), std::nullopt);  // skeleton needed with look-alikes
  rule.enabled = false;
  EXPECT_EQ(find_blocked_term(rule, "spam", "spam"), std::nullopt);
}

TEST(ChatFilter, ExemptRolesPassEverything) {
  FilterConfig c = quiet();
  c.words.enabled = true;
  c.words.list = {"spam"};
  c.exempt_roles = roles::MODERATOR;
  EXPECT_EQ(judge_message(c, roles::MODERATOR | roles::VIP, "spam", 0), FilterVerdict{});
  EXPECT_EQ(judge_message(c, roles::VIP, "spam", 0).action, FilterAction::Delete);
}

TEST(ChatFilter, SpamOffers) {
  FilterConfig c = quiet();
  c.solicitation.enabled = true;
  c.solicitation.action = FilterAction::Ban;
  struct Case {
    std::string_view text;
    std::string_view reason;
  };
  const Case cases[] = {
      {"buy f0ll0wers now", "selling (\"buy followers\")"},
      {"buyfollowers", "selling (\"buy followers\")"},
      {"hey, D0GEHYPE!!", ""},  // "!!" reads as "ii" and changes the word
      {"try dogehype .", "selling (\"dogehype\")"},
      {"I do emotes and overlays", "selling (\"i do emotes\")"},  // first phrase of the list wins
      {"nice stream", ""},
  };
  for (const Case& k : cases) {
    const FilterVerdict v = judge_message(c, 0, k.text, 0);
    EXPECT_EQ(v.reason, k.reason) << k.text;
    EXPECT_EQ(v.action, k.reason.empty() ? std::nullopt : std::optional(FilterAction::Ban)) << k.text;
  }
}

TEST(ChatFilter, Links) {
  FilterConfig c = quiet();
  c.links.enabled = true;
  c.links.action = FilterAction::Timeout;
  c.links.allow_roles = roles::VIP;
  c.links.allow_domains = {"  www.www.Example.com ", ""};
  struct Case {
    RoleFlags roles;
    std::string_view text;
    std::optional<FilterAction> action;
    std::string_view reason;
  };
  const Case cases[] = {
      {0, "see example.com", std::nullopt, ""},
      {0, "see shop.example.com/x", std::nullopt, ""},
      {0, "see badexample.com", FilterAction::Timeout, "link not allowed"},
      {0, "example.com and evil.ru", FilterAction::Timeout, "link not allowed"},
      {roles::VIP, "see evil.ru", std::nullopt, ""},
      {roles::FIRST_TIME, "see example.com", std::nullopt, ""},
      {roles::FIRST_TIME | roles::VIP, "see evil.ru", FilterAction::Hold, "first message has a link"},
      {roles::FIRST_TIME, "see evil.ru", FilterAction::Timeout, "link not allowed"},
      {0, "no link here", std::nullopt, ""},
  };
  for (const Case& k : cases) {
    const FilterVerdict v = judge_message(c, k.roles, k.text, 0);
    EXPECT_EQ(v.action, k.action) << k.text << " roles " << k.roles;
    EXPECT_EQ(v.reason, k.reason) << k.text << " roles " << k.roles;
  }

  c.links.allow_domains.clear();
  EXPECT_EQ(judge_message(c, 0, "see example.com", 0).action, FilterAction::Timeout);
  c.links.hold_first_time = false;
  EXPECT_EQ(judge_message(c, roles::FIRST_TIME | roles::VIP, "see evil.ru", 0), FilterVerdict{});
}

TEST(ChatFilter, SevereRuleWinsAndEarlierRuleKeepsTies) {
  FilterConfig c = quiet();
  c.words.enabled = true;
  c.words.list = {"spam"};
  c.words.action = FilterAction::Delete;
  c.links.enabled = true;
  c.links.action = FilterAction::Timeout;
  c.links.allow_domains = {};
  c.timeout_seconds = 30;
  EXPECT_EQ(judge_message(c, 0, "spam at evil.com", 0), (FilterVerdict{FilterAction::Timeout, 30, "link not allowed"}));

  c.links.enabled = false;
  c.words.action = FilterAction::Timeout;
  c.solicitation.enabled = true;
  c.solicitation.action = FilterAction::Timeout;
  EXPECT_EQ(judge_message(c, 0, "spam: buy followers", 0).reason, "blocked term \"spam\"");

  // A first-time link is held only while nothing stronger fired.
  c = quiet();
  c.words.enabled = true;
  c.words.list = {"spam"};
  c.links.enabled = true;
  c.links.allow_roles = roles::FIRST_TIME;
  EXPECT_EQ(judge_message(c, roles::FIRST_TIME, "spam evil.com", 0).reason, "blocked term \"spam\"");
}

TEST(ChatFilter, LengthCapitalsSymbolsEmotes) {
  struct Case {
    std::string_view name;
    void (*setup)(FilterConfig&);
    std::string_view text;
    std::uint64_t emotes;
    std::string_view reason;  // empty: passes
  };
  const auto length = [](FilterConfig& c) { c.max_length = 10; };
  const auto caps = [](FilterConfig& c) {
    c.caps.enabled = true;
    c.caps.max_percent = 70;
    c.caps.min_length = 5;
  };
  const auto caps_any = [](FilterConfig& c) {
    c.caps.enabled = true;
    c.caps.max_percent = 0;
    c.caps.min_length = 0;
  };
  const auto symbols = [](FilterConfig& c) {
    c.symbols.enabled = true;
    c.symbols.max_percent = 50;
  };
  const auto emotes = [](FilterConfig& c) {
    c.emotes.enabled = true;
    c.emotes.max = 5;
  };
  const Case cases[] = {
      {"length at limit", length, "0123456789", 0, ""},
      {"length over", length, "0123456789a", 0, "longer than 10 characters"},
      {"length counts characters", length, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 0, ""},
      {"caps all", caps, "HELLO", 0, "too many capitals"},
      {"caps 80%", caps, "HELLo", 0, "too many capitals"},
      {"caps low", caps, "Hello", 0, ""},
      {"caps short", caps, "HI", 0, ""},
      {"caps non-latin", caps, "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", 0, "too many capitals"},
      {"caps 0% is 1%", caps_any, "a little Bit", 0, "too many capitals"},
      {"caps no letters", caps_any, "123 :)", 0, ""},
      {"symbols all", symbols, "!!!!!!!!", 0, "too many symbols"},
      {"symbols short", symbols, "!!!!!!!", 0, ""},
      {"symbols at limit", symbols, "!!!!abcd", 0, ""},
      {"symbols skip white space", symbols, "!! !! !! !! ab", 0, "too many symbols"},
      // Devanagari letters with vowel signs and a virama, none of them symbols.
      {"symbols indic marks", symbols, "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87 !!!",
       0, ""},
      {"symbols emoji joiners", symbols, "\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xE2\x9D\xA4\xEF\xB8\x8F abcdef", 0, ""},
      {"emotes at max", emotes, "hi", 5, ""},
      {"emotes over", emotes, "hi", 6, "more than 5 emotes"},
  };
  for (const Case& k : cases) {
    FilterConfig c = quiet();
    k.setup(c);
    EXPECT_EQ(judge_message(c, 0, k.text, k.emotes).reason, k.reason) << k.name;
  }
}

TEST(ChatFilter, LengthDeleteDoesNotReplaceTimeout) {
  FilterConfig c = quiet();
  c.max_length = 10;
  c.words.enabled = true;
  c.words.list = {"spam"};
  c.words.action = FilterAction::Timeout;
  EXPECT_EQ(judge_message(c, 0, "spam spam spam", 0).reason, "blocked term \"spam\"");
}

TEST(ChatFilter, TimeoutLength) {
  struct Case {
    std::uint32_t configured;
    std::uint32_t seconds;
  };
  const Case cases[] = {{0, 1}, {600, 600}, {1'209'600, 1'209'600}, {2'000'000, 1'209'600}};
  for (const Case& k : cases) {
    FilterConfig c = quiet();
    c.emotes.enabled = true;
    c.emotes.max = 1;
    c.emotes.action = FilterAction::Timeout;
    c.timeout_seconds = k.configured;
    EXPECT_EQ(judge_message(c, 0, "x", 2).seconds, k.seconds) << k.configured;
  }
}

}  // namespace
}  // namespace qv::moderation
