#include "qv/core/chat/autoreply.hpp"

#include <gtest/gtest.h>

#include "qv/core/chat/bot_defaults.hpp"

namespace qv::chat {
namespace {

using EK = AutoReplyError::Kind;
using MK = bot::MatchKind;

bot::AutoReply rule(MK kind, std::string text, bool case_sensitive = false, std::string reply = "hi {user}") {
  bot::AutoReply r = autoreply_starter("rule", kind, std::move(text), std::move(reply));
  r.match.case_sensitive = case_sensitive;
  r.only_when_live = false;
  return r;
}

Actor author(RoleFlags r = 0) {
  Actor a;
  a.id = "7";
  a.display_name = "Ana";
  a.roles = r;
  return a;
}

TEST(NormalizeMatchText, Cases) {
  struct Case {
    std::string in;
    bool case_sensitive;
    std::string out;
  };
  const Case cases[] = {
      {"ＨＥＬＬＯ　ＷＯＲＬＤ", false, "hello world"},
      {"ＨＥＬＬＯ　ＷＯＲＬＤ", true, "HELLO WORLD"},
      {" \t a \x01\x7f\u00a0 B\n", false, "a b"},
      {"ΣΑΣ", false, "σασ"},
      {"İ", false, "i\u0307"},
      {std::string(1999, 'a') + "é" + "zz", false, std::string(1999, 'a') + "é"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_match_text(c.in, c.case_sensitive), c.out) << c.in;
}

TEST(CheckAutoreply, Errors) {
  struct Case {
    bot::AutoReply rule;
    std::optional<EK> kind;
    std::string message;
  };
  const auto with = [](auto change) {
    bot::AutoReply r = rule(MK::Contains, "x");
    change(r);
    return r;
  };
  const Case cases[] = {
      {with([](auto& r) { r.name = std::string(60, 'n'); }), std::nullopt, ""},
      {with([](auto& r) { r.name = std::string(61, 'n'); }), EK::BadName, "name: write 1 to 60 characters."},
      {with([](auto& r) { r.name = "   "; }), EK::BadName, ""},
      {with([](auto& r) { r.match.text = std::string(200, 'm'); }), std::nullopt, ""},
      {with([](auto& r) { r.match.text = std::string(201, 'm'); }), EK::BadMatchText,
       "match.text: write what to look for, 1 to 200 characters."},
      {with([](auto& r) { r.match.text = " "; }), EK::BadMatchText, ""},
      {with([](auto& r) { r.reply = std::string(501, 'r'); }), EK::ReplyTooLong,
       "reply: 501 characters is too long; replies can be up to 500."},
      {with([](auto& r) { r.reply = "  "; }), EK::EmptyReply, "reply: write what the bot says."},
      {with([](auto& r) { r.reply = "{a b}"; }), EK::BadReply, "reply: '{a b}' isn't a valid variable name"},
      {with([](auto& r) { r.cooldown_s = 86'400; }), std::nullopt, ""},
      {with([](auto& r) {
         r.cooldown_s = 86'401;
         r.user_cooldown_s = 90'000;
       }),
       EK::BadCooldown, "cooldown_s: use 0 to 86400 seconds."},
      {with([](auto& r) { r.user_cooldown_s = 86'401; }), EK::BadCooldown, "user_cooldown_s: use 0 to 86400 seconds."},
      {rule(MK::Regex, "a*"), EK::Pattern, "match.text: this pattern matches every message. Make it more specific."},
      {rule(MK::Regex, "(x|)"), EK::Pattern, ""},
      {rule(MK::Regex, "(ab"), EK::Pattern, ""},
      {rule(MK::Regex, "a{1000}{1000}"), EK::Pattern,
       "match.text: this pattern is too complex. Make it shorter or simpler."},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto compiled = check_autoreply(cases[i].rule);
    if (!cases[i].kind) {
      EXPECT_TRUE(compiled.has_value()) << i << ": " << compiled.error().message();
      continue;
    }
    ASSERT_FALSE(compiled.has_value()) << i;
    EXPECT_EQ(compiled.error().kind, *cases[i].kind) << i;
    if (!cases[i].message.empty()) {
      EXPECT_EQ(compiled.error().message(), cases[i].message) << i;
    }
  }
  const auto unclosed = check_autoreply(rule(MK::Regex, "(ab"));
  ASSERT_FALSE(unclosed.has_value());
  EXPECT_EQ(unclosed.error().pattern.kind, ReplyRegexError::Kind::PatternProblem);
}

TEST(MatchAutoreplyPattern, Kinds) {
  struct Case {
    MK kind;
    std::string pattern;
    bool case_sensitive;
    std::string message;
    bool matches;
  };
  const Case cases[] = {
      {MK::Contains, "Hello World", false, "oh hello   WORLD!", true},
      {MK::Contains, "Hi", true, "hi", false},
      {MK::Contains, "hello", false, "ｈｅｌｌｏ", true},
      {MK::Contains, "\x01", false, "anything \x01", false},  // prepares to nothing
      {MK::StartsWith, "hello", false, "  Hello there", true},
      {MK::StartsWith, "hello", false, "oh hello", false},
      {MK::Word, "free", false, "free stuff", true},
      {MK::Word, "free", false, "stuff, free!", true},
      {MK::Word, "free", false, "freedom", false},
      {MK::Word, "free", false, "carefree", false},
      {MK::Word, "free", false, "freedom is free", true},
      {MK::Word, "!help", false, "x!help", true},
      {MK::Word, "!help", false, "!helpme", false},
      {MK::Word, "é", false, "café", false},
      {MK::Regex, "^h.llo\\s{2}", false, "HELLO  x", true},
      {MK::Regex, "(?-i)Hello", false, "hello", false},
      {MK::Regex, "hello", false, "ｈｅｌｌｏ", true},
  };
  for (const Case& c : cases) {
    const auto compiled = check_autoreply(rule(c.kind, c.pattern, c.case_sensitive));
    ASSERT_TRUE(compiled.has_value()) << c.pattern << ": " << compiled.error().message();
    EXPECT_EQ(match_autoreply_pattern(*compiled, c.message), c.matches) << c.pattern << " / " << c.message;
  }
  // Text past the 2,000th character can't trigger.
  const auto tail = check_autoreply(rule(MK::Contains, "needle"));
  EXPECT_FALSE(match_autoreply_pattern(*tail, std::string(1996, 'a') + "needle"));
  EXPECT_TRUE(match_autoreply_pattern(*tail, std::string(1994, 'a') + "needle"));
  const auto re_tail = check_autoreply(rule(MK::Regex, "needle"));
  EXPECT_FALSE(match_autoreply_pattern(*re_tail, std::string(1996, 'a') + "needle"));
}

TEST(FindAutoreply, OrderAndConditions) {
  std::vector<bot::AutoReply> rules;
  for (int i = 0; i < 101; ++i) {
    bot::AutoReply r = rule(MK::Contains, "<" + std::to_string(i) + ">");
    r.id = std::to_string(i);
    rules.push_back(r);
  }
  rules[0].only_when_live = true;
  rules[0].match.text = "shared";
  rules[1].match.text = "shared";
  rules[2].min_role = RoleLevel::Mods;
  rules[3].match.text = "";  // fails its check
  rules[4].platforms = {Platform::Kick};
  rules[5].enabled = false;
  const PreparedAutoReplies list = check_autoreplies(rules);
  EXPECT_EQ(list.usable.size(), 99u);
  ASSERT_EQ(list.errors.size(), 1u);
  EXPECT_EQ(list.errors[0].first, "3");

  const auto found = [&](std::string_view text, bool live, RoleFlags r = 0, Platform p = Platform::Twitch) {
    const CompiledAutoReply* c = find_autoreply(list, p, author(r), text, live);
    return c ? c->rule.id : std::string("none");
  };
  EXPECT_EQ(found("shared", true), "0");
  EXPECT_EQ(found("shared", false), "1");
  EXPECT_EQ(found("<2>", false, roles::VIP), "none");
  EXPECT_EQ(found("<2>", false, roles::BROADCASTER), "2");
  EXPECT_EQ(found("<4>", false), "none");
  EXPECT_EQ(found("<4>", false, 0, Platform::Kick), "4");
  EXPECT_EQ(found("<5>", false), "none");
  EXPECT_EQ(found("<99>", false), "99");
  EXPECT_EQ(found("<100>", false), "none");  // the 101st rule is neither used nor reported
}

TEST(AutoreplyAnswer, CooldownsAndEmptyReplies) {
  using AK = AutoReplyAnswer::Kind;
  bot::AutoReply r = rule(MK::Contains, "hello", false, "/ {user} on {platform} {extra}");
  r.id = "r";
  r.cooldown_s = 0;  // still 5 s between answers on a platform
  r.user_cooldown_s = 60;
  bot::AutoReply empty = rule(MK::Contains, "quiet", false, "{nothing}");
  empty.id = "e";
  const PreparedAutoReplies list = check_autoreplies({r, empty});
  AutoReplyCooldowns book;
  const templates::TemplateValues vars{{"extra", "!"}};
  const auto answer = [&](std::string_view text, const Actor& who, std::int64_t t, Platform p = Platform::Twitch) {
    return autoreply_answer(list, book, p, who, text, true, vars, t);
  };
  EXPECT_EQ(answer("hello", author(), 0), (AutoReplyAnswer{AK::Reply, "r", 0, "Ana on Twitch !"}));
  EXPECT_EQ(answer("hello", author(), 1'000), (AutoReplyAnswer{AK::Cooling, "r", 59, {}}));
  Actor other = author();
  other.id = "8";
  EXPECT_EQ(answer("hello", other, 1'000), (AutoReplyAnswer{AK::Cooling, "r", 4, {}}));
  EXPECT_EQ(answer("hello", other, 5'000)->kind, AK::Reply);
  EXPECT_EQ(answer("hello", author(), 1'000, Platform::Kick)->kind, AK::Reply);
  // An empty reply answers nothing and starts no cooldown.
  EXPECT_EQ(answer("quiet", author(), 0), std::nullopt);
  EXPECT_EQ(answer("nothing here", author(), 0), std::nullopt);
  // Without an id the viewer is keyed by the lower-cased display name.
  Actor anon_a;
  anon_a.display_name = "Bob";
  Actor anon_b;
  anon_b.display_name = "BOB";
  EXPECT_EQ(answer("hello", anon_a, 100'000)->kind, AK::Reply);
  EXPECT_EQ(answer("hello", anon_b, 106'000)->kind, AK::Cooling);
}

TEST(DefaultAutoreplies, StarterSet) {
  const auto starters = default_autoreplies();
  ASSERT_EQ(starters.size(), 3u);
  EXPECT_EQ(starters[0].name, "Discord link");
  EXPECT_EQ(starters[0].match, (bot::Match{MK::Word, "discord", false}));
  EXPECT_EQ(starters[1].reply, "@{user} we're playing {game} right now.");
  EXPECT_EQ(starters[2].match.kind, MK::StartsWith);
  for (const bot::AutoReply& r : starters) {
    EXPECT_TRUE(r.id.empty());
    EXPECT_TRUE(r.enabled && r.only_when_live);
    EXPECT_EQ(r.cooldown_s, 30u);
    EXPECT_EQ(r.user_cooldown_s, 120u);
    EXPECT_EQ(r.min_role, RoleLevel::Everyone);
    EXPECT_TRUE(r.platforms.empty());
    EXPECT_TRUE(check_autoreply(r).has_value()) << r.name;
  }
}

TEST(AutoReplyNotSent, DebugText) {
  using K = AutoReplyNotSent::Kind;
  EXPECT_EQ((AutoReplyNotSent{K::NoMatch, "", 0}).debug_text(), "NoMatch");
  EXPECT_EQ((AutoReplyNotSent{K::Cooldown, "r\"1", 12}).debug_text(), R"(Cooldown { rule_id: "r\"1", seconds_left: 12 })");
}

}  // namespace
}  // namespace qv::chat
