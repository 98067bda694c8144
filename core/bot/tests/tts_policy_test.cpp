// The alert speech policy: its stored form, what a stored policy must name, and its place
// in the start-up load.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "qv/core/bot/saved_state.hpp"
#include "qv/core/bot/tts_policy.hpp"
#include "read_outcome.hpp"

namespace qv::bot {
namespace {

using namespace qv::bot::testing;

const std::string kChatDefaults =
    R"({"enabled":false,"mode":"subs_mods","command":"!tts","cooldown_s":15,"global_cooldown_s":3,)"
    R"("queue_limit":5,"max_chars":160,"skip_links":true,"skip_emote_spam":true})";
const std::string kDefaults =
    R"({"enabled":false,"voice":null,"min_amounts":[{"minor":10000,"currency":"INR"},{"minor":200,"currency":"USD"},)"
    R"({"minor":200,"currency":"EUR"}],"min_platform_value":200,"max_chars":200,"read_names":true,)"
    R"("hold_for_approval":false,"chat":)" + kChatDefaults + "}";
// A policy naming the six members it must, with `member` ("key":value) put in place of its
// namesake, or added when it is none of them.
std::string policy_with(std::string_view member = {}) {
  std::vector<std::string> members = {R"("enabled":true)", R"("min_amounts":[])",  R"("min_platform_value":0)",
                                      R"("max_chars":50)",  R"("read_names":false)", R"("hold_for_approval":true)"};
  if (!member.empty()) {
    const std::string key(member.substr(0, member.find(':') + 1));
    auto same = std::find_if(members.begin(), members.end(), [&](const std::string& m) { return m.starts_with(key); });
    if (same != members.end()) *same = member;
    else members.emplace_back(member);
  }
  std::string out = "{";
  for (const std::string& m : members) out += (out.size() > 1 ? "," : "") + m;
  return out + "}";
}

TEST(TtsPolicy, DefaultsAreOffAndWriteEveryMemberInDeclaredOrder) {
  const TtsPolicy defaults;
  EXPECT_FALSE(defaults.enabled);
  EXPECT_EQ(json::write_text(defaults), kDefaults);
  EXPECT_EQ(read_ok<TtsPolicy>(kDefaults), defaults);
}

TEST(TtsPolicy, OptionalMembersAndWriteBack) {
  struct Row {
    std::string input;
    std::optional<std::string> voice;
    std::string written;  // the stored text after reading `input`
  };
  const std::string tail = R"("min_amounts":[],"min_platform_value":0,"max_chars":50,"read_names":false,)"
                           R"("hold_for_approval":true,"chat":)";
  const Row rows[] = {
      {policy_with(), std::nullopt, R"({"enabled":true,"voice":null,)" + tail + kChatDefaults + "}"},
      {policy_with(R"("voice":null)"), std::nullopt, R"({"enabled":true,"voice":null,)" + tail + kChatDefaults + "}"},
      {policy_with(R"("voice":"")"), "", R"({"enabled":true,"voice":"",)" + tail + kChatDefaults + "}"},
      {R"({"voice":"en-GB-1","chat":{"enabled":true},"extra":{"a":[1,{}]},)" + policy_with().substr(1), "en-GB-1",
       R"({"enabled":true,"voice":"en-GB-1",)" + tail + R"({"enabled":true,"mode":"subs_mods","command":"!tts","cooldown_s":15,"global_cooldown_s":3,)"
       R"("queue_limit":5,"max_chars":160,"skip_links":true,"skip_emote_spam":true}})"},
  };
  for (const Row& r : rows) {
    const auto p = read_ok<TtsPolicy>(r.input);
    EXPECT_EQ(p.voice, r.voice) << r.input;
    EXPECT_TRUE(p.min_amounts.empty()) << r.input;
    EXPECT_EQ(json::write_text(p), r.written) << r.input;
  }
}

TEST(TtsPolicy, ReadFailures) {
  const Case cases[] = {
      {from_text<TtsPolicy>, "{}", "missing field `enabled` at line 1 column 2"},
      {from_text<TtsPolicy>, R"({"enabled":true})", "missing field `min_amounts` at line 1 column 16"},
      {from_text<TtsPolicy>, policy_with(R"("min_amounts":[{"minor":5}])"), "min_amounts[0]: missing field `currency` at line 1 column 42"},
      {from_text<TtsPolicy>, policy_with(R"("min_platform_value":-1)"), "min_platform_value: invalid value: integer `-1`, expected u64 at line 1 column 56"},
      {from_text<TtsPolicy>, policy_with(R"("max_chars":0)"), "ok"},
      {from_text<TtsPolicy>, policy_with(R"("max_chars":18446744073709551615)"), "ok"},
      {from_text<TtsPolicy>, R"({"max_chars":18446744073709551616})", "max_chars: invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 33"},
      {from_text<TtsPolicy>, R"({"min_platform_value":2.5})", "min_platform_value: invalid type: floating point `2.5`, expected u64 at line 1 column 25"},
      {from_text<TtsPolicy>, policy_with(R"("voice":7)"), "voice: invalid type: integer `7`, expected a string at line 1 column 124"},
      {from_text<TtsPolicy>, policy_with(R"("chat":null)"), "chat: invalid type: null, expected struct ChatTtsConfig at line 1 column 126"},
      {from_text<TtsPolicy>, policy_with(R"("chat":{"mode":"all"})"), "chat.mode: unknown variant `all`, expected one of `everyone`, `subs_mods`, `command` at line 1 column 135"},
      {from_text<TtsPolicy>, R"({"read_names":true,"read_names":true})", "duplicate field `read_names` at line 1 column 31"},
      {from_text<TtsPolicy>, R"({"enabled":null})", "enabled: invalid type: null, expected a boolean at line 1 column 15"},
      {from_text<TtsPolicy>, "[]", "invalid length 0, expected struct TtsPolicy with 8 elements at line 1 column 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(TtsPolicy, SavedStateReadsItAfterTheFiltersAndBeforeTheCommands) {
  const auto none = load_saved_bot_records({});
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->tts, TtsPolicy{});

  SavedBotTexts stored;
  stored.tts = " " + policy_with(R"("voice":"v")") + "\n";
  const auto loaded = load_saved_bot_records(stored);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->tts.enabled);
  EXPECT_EQ(loaded->tts.voice, "v");

  struct Bad {
    std::string what;
    SavedBotTexts texts;
    std::string error;
  };
  SavedBotTexts empty_policy;  // stops the start rather than reading aloud on made-up rules
  empty_policy.tts = "{}";
  SavedBotTexts filter_first;
  filter_first.filter = "[";
  filter_first.tts = "{}";
  SavedBotTexts before_commands;
  before_commands.tts = policy_with() + " x";
  before_commands.commands = {"{}"};
  const Bad bad[] = {
      {"empty policy", empty_policy, "missing field `enabled` at line 1 column 2"},
      {"filters are read first", filter_first, "EOF while parsing a list at line 1 column 1"},
      {"policy before commands", before_commands, "trailing characters at line 1 column 117"},
  };
  for (const Bad& b : bad) {
    const auto r = load_saved_bot_records(b.texts);
    ASSERT_FALSE(r.has_value()) << b.what;
    const auto* json_error = std::get_if<StoreError::Json>(&r.error().kind);
    ASSERT_NE(json_error, nullptr) << b.what;
    ASSERT_TRUE(json_error->position.has_value()) << b.what;
    EXPECT_EQ(json_error->message + " at line " + std::to_string(json_error->position->line) + " column " +
                  std::to_string(json_error->position->column),
              b.error)
        << b.what;
  }
}

}  // namespace
}  // namespace qv::bot
