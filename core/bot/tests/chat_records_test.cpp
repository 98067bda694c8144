// Records that carry platforms and roles: timers, commands, auto-replies, the ban list
// and moderation references, the filters, giveaways, pins, API scopes, and the load of
// the saved bot records.
#include <gtest/gtest.h>

#include "qv/core/bot/api_scope.hpp"
#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/ban_list.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/giveaway.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/moderation_refs.hpp"
#include "qv/core/bot/pinned_message.hpp"
#include "qv/core/bot/saved_state.hpp"
#include "qv/core/bot/timer.hpp"
#include "read_outcome.hpp"

namespace qv::bot {
namespace {

using namespace qv::bot::testing;

const std::string kRoles =
    "one of `everyone`, `subs`, `subscriber`, `subscribers`, `vip`, `vips`, `mod`, `moderator`, `moderators`, `mods`";
const std::string kActions = "one of `delete`, `timeout`, `ban`, `hold`";

TEST(BotChatRecords, TimersAndCommands) {
  const Case cases[] = {
      {from_text<Timer>, R"({"name":"n","message":"m","every_min":5,"min_chat_lines":0,"enabled":true})", "ok"},
      {from_text<Timer>, R"({"name":"n","message":"m","every_min":5,"min_chat_lines":0})", "missing field `enabled` at line 1 column 59"},
      {from_text<Timer>, R"({"every_min":-1})", "every_min: invalid value: integer `-1`, expected u32 at line 1 column 15"},
      {from_text<Timer>, R"({"every_min":4294967296})", "every_min: invalid value: integer `4294967296`, expected u32 at line 1 column 23"},
      {from_text<Timer>, R"({"every_min":5.0})", "every_min: invalid type: floating point `5.0`, expected u32 at line 1 column 16"},
      {from_text<Timer>, R"({"platforms":["twitch","Kick"]})",
       "platforms[1]: unknown variant `Kick`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 29"},
      {from_text<Command>, R"({"name":"!a","response":"r","roles":"moderators","cooldown_s":0,"user_cooldown_s":0,"enabled":true,"access":"x"})", "ok"},
      {from_text<Command>, R"({"roles":"Mods"})", "roles: unknown variant `Mods`, expected " + kRoles + " at line 1 column 15"},
      {from_text<Command>, R"({"aliases":null})", "aliases: invalid type: null, expected a sequence at line 1 column 15"},
      {from_text<Command>, R"({"name":"!a","name":"!b"})", "duplicate field `name` at line 1 column 19"},
      {from_text<Command>, R"({"name":"!a"} x)", "missing field `response` at line 1 column 13"},
      {from_text<Command>, R"({"name":"!a","response":"r","roles":"mods","cooldown_s":0,"user_cooldown_s":0,"enabled":true} x)",
       "trailing characters at line 1 column 95"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;

  const auto timer = read_ok<Timer>(R"({"name":"Discord","message":"Join!","every_min":15,"min_chat_lines":5,"enabled":false})");
  EXPECT_TRUE(timer.id.empty());
  EXPECT_TRUE(timer.platforms.empty());
  EXPECT_EQ(json::write_text(timer),
            R"({"id":"","name":"Discord","message":"Join!","every_min":15,"min_chat_lines":5,"platforms":[],"enabled":false})");
  EXPECT_EQ(value_text(timer), R"({"enabled":false,"every_min":15,"id":"","message":"Join!","min_chat_lines":5,"name":"Discord","platforms":[]})");

  const auto cmd = read_ok<Command>(
      R"({"name":"!dc","response":"r","roles":"moderators","cooldown_s":5,"user_cooldown_s":10,"platforms":["kick","kick"],"enabled":true})");
  EXPECT_EQ(cmd.roles, RoleLevel::Mods);
  EXPECT_EQ(json::write_text(cmd),
            R"({"id":"","name":"!dc","aliases":[],"response":"r","roles":"mods","cooldown_s":5,"user_cooldown_s":10,"platforms":["kick","kick"],"enabled":true})");
  EXPECT_EQ(value_text(cmd),
            R"({"aliases":[],"cooldown_s":5,"enabled":true,"id":"","name":"!dc","platforms":["kick","kick"],"response":"r","roles":"mods","user_cooldown_s":10})");
}

TEST(BotChatRecords, AutoRepliesFillDefaults) {
  const auto rule = read_ok<AutoReply>(R"({"name":"hi","reply":"Hello {user}","match":{"text":"hello"},"extra":[1]})");
  EXPECT_EQ(rule, (AutoReply{"", "hi", true, Match{MatchKind::Contains, "hello", false}, "Hello {user}", {}, 30, 120,
                             RoleLevel::Everyone, true}));
  EXPECT_EQ(json::write_text(rule),
            R"({"id":"","name":"hi","enabled":true,"match":{"kind":"contains","text":"hello","case_sensitive":false},)"
            R"("reply":"Hello {user}","platforms":[],"cooldown_s":30,"user_cooldown_s":120,"min_role":"everyone","only_when_live":true})");
  EXPECT_EQ(value_text(rule),
            R"({"cooldown_s":30,"enabled":true,"id":"","match":{"case_sensitive":false,"kind":"contains","text":"hello"},)"
            R"("min_role":"everyone","name":"hi","only_when_live":true,"platforms":[],"reply":"Hello {user}","user_cooldown_s":120})");
  EXPECT_EQ(read_ok<AutoReply>(R"({"name":"a","reply":"b","match":{"text":"c","kind":"regex"},"min_role":"moderators"})").min_role,
            RoleLevel::Mods);

  const std::string base = R"({"name":"a","reply":"b","match":{"text":"c"},)";
  const Case cases[] = {
      {from_text<AutoReply>, base + R"("min_role":"Moderators"})",
       "min_role: unknown variant `Moderators`, expected " + kRoles + " at line 1 column 68"},
      {from_text<AutoReply>, R"({"match":{"text":"c","kind":"Regex"}})",
       "match.kind: unknown variant `Regex`, expected one of `contains`, `word`, `starts_with`, `regex` at line 1 column 35"},
      {from_text<AutoReply>, base + R"("cooldown_s":-1})", "cooldown_s: invalid value: integer `-1`, expected u32 at line 1 column 60"},
      {from_text<AutoReply>, base + R"("cooldown_s":1.5})", "cooldown_s: invalid type: floating point `1.5`, expected u32 at line 1 column 61"},
      {from_text<AutoReply>, base + R"("cooldown_s":4294967296})",
       "cooldown_s: invalid value: integer `4294967296`, expected u32 at line 1 column 68"},
      {from_text<AutoReply>, base + R"("cooldown_s":0})", "ok"},
      {from_text<AutoReply>, base + R"("platforms":null})", "platforms: invalid type: null, expected a sequence at line 1 column 61"},
      {from_text<AutoReply>, base + R"("enabled":null})", "enabled: invalid type: null, expected a boolean at line 1 column 59"},
      {from_text<AutoReply>, R"({"name":"a","reply":"b","match":{}})", "match: missing field `text` at line 1 column 34"},
      {from_text<AutoReply>, R"({"name":"a","reply":"b"})", "missing field `match` at line 1 column 24"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(BotChatRecords, BanListAndModerationReferences) {
  const Case cases[] = {
      {from_text<BanList>, R"({"entries":[]})", "missing field `match_names` at line 1 column 14"},
      {from_text<BanList>, R"({"match_names":true})", "missing field `entries` at line 1 column 20"},
      {from_text<BanList>, R"( {"entries":[],"match_names":false} )", "ok"},
      {from_text<BanList>, R"({"entries":[],"match_names":false} x)", "trailing characters at line 1 column 36"},
      {from_text<BanEntry>, R"({"platform":"Twitch","login":"a","at":1})",
       "platform: unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 20"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a"})", "missing field `at` at line 1 column 33"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a","at":1.5})",
       "at: invalid type: floating point `1.5`, expected i64 at line 1 column 41"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[["kick"]]})",
       "linked[0]: invalid length 1, expected a tuple of size 2 at line 1 column 58"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[["kick","1","2"]]})",
       "linked[0]: trailing characters at line 1 column 63"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[["steam","1"]]})",
       "linked[0][0]: unknown variant `steam`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 58"},
      {from_text<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[{"platform":"kick"}]})",
       "linked[0]: invalid type: map, expected a tuple of size 2 at line 1 column 51"},
      {from_value<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[["kick","1","2"]]})",
       "invalid length 3, expected fewer elements in array"},
      {from_value<BanEntry>, R"({"platform":"twitch","login":"a","at":1,"linked":[["kick"]]})",
       "invalid length 1, expected a tuple of size 2"},
      {from_text<BanEntry>, R"(["twitch",null,"a",null,1])", "ok"},
      {from_text<BanEntry>, R"(["twitch",null,"a"])", "invalid length 3, expected struct BanEntry with 10 elements at line 1 column 19"},
      {from_text<BanUser>, R"({"platform":"steam","user_id":"1","login":"a"})", "ok"},
      {from_text<BanUser>, R"({"platform":"twitch","login":"a"})", "missing field `user_id` at line 1 column 33"},
      {from_text<BanUser>, "null", "invalid type: null, expected struct BanUser at line 1 column 4"},
      {from_text<std::optional<ReplyTo>>, "null", "ok"},
      {from_text<std::optional<ReplyTo>>, R"({"platform":"twitch"})", "missing field `message_id` at line 1 column 21"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;

  const auto entry = read_ok<BanEntry>(R"({"platform":"kick","login":"troll","at":-5,"extra":{}})");
  EXPECT_EQ(entry, (BanEntry{Platform::Kick, std::nullopt, "troll", std::nullopt, -5, {}, "", false, std::nullopt, false}));
  EXPECT_EQ(json::write_text(entry),
            R"({"platform":"kick","user_id":null,"login":"troll","reason":null,"at":-5,"linked":[],"display_name":"","everywhere":false,"by":null,"offline":false})");
  const BanList list{{BanEntry{Platform::Twitch, "42", "t", "spam", 7, {{Platform::YouTube, "UC1"}}, "T", true, "mod", true}}, true};
  const std::string text = json::write_text(list);
  EXPECT_EQ(text,
            R"({"entries":[{"platform":"twitch","user_id":"42","login":"t","reason":"spam","at":7,"linked":[["youtube","UC1"]],)"
            R"("display_name":"T","everywhere":true,"by":"mod","offline":true}],"match_names":true})");
  EXPECT_EQ(read_ok<BanList>(text), list);
  EXPECT_EQ(json::read_value<BanList>(json::to_value(list)), list);
}

TEST(BotChatRecords, FilterConfigDefaultsAndRules) {
  const FilterConfig defaults;
  const std::string stored = json::write_text(defaults);
  EXPECT_EQ(stored,
            R"({"words":{"enabled":true,"list":[],"lookalikes":true,"action":"delete"},)"
            R"("links":{"enabled":true,"allow_roles":15,"allow_domains":["clips.twitch.tv","youtube.com","youtu.be"],"action":"delete","hold_first_time":true},)"
            R"("caps":{"enabled":true,"min_length":15,"max_percent":80,"action":"delete"},)"
            R"("emotes":{"enabled":false,"max":15,"action":"delete"},"symbols":{"enabled":false,"max_percent":50,"action":"delete"},)"
            R"("solicitation":{"enabled":true,"action":"delete"},"timeout_seconds":600,"exempt_roles":3,"max_length":500})");
  EXPECT_EQ(value_text(defaults),
            R"({"caps":{"action":"delete","enabled":true,"max_percent":80,"min_length":15},)"
            R"("emotes":{"action":"delete","enabled":false,"max":15},"exempt_roles":3,)"
            R"("links":{"action":"delete","allow_domains":["clips.twitch.tv","youtube.com","youtu.be"],"allow_roles":15,"enabled":true,"hold_first_time":true},)"
            R"("max_length":500,"solicitation":{"action":"delete","enabled":true},"symbols":{"action":"delete","enabled":false,"max_percent":50},)"
            R"("timeout_seconds":600,"words":{"action":"delete","enabled":true,"list":[],"lookalikes":true}})");
  EXPECT_EQ(read_ok<FilterConfig>(stored), defaults);
  EXPECT_EQ(json::write_text(SymbolRule{true, 60, FilterAction::Timeout}), R"({"enabled":true,"max_percent":60,"action":"timeout"})");

  const std::string rules =
      R"("words":{"enabled":true,"list":[" Bad "],"lookalikes":false,"action":"ban"},)"
      R"("links":{"enabled":true,"allow_roles":0,"allow_domains":[" Example.COM "],"action":"hold"},)"
      R"("caps":{"enabled":true,"min_length":0,"max_percent":100,"action":"delete"},"emotes":{"enabled":true,"max":0,"action":"delete"},)"
      R"("symbols":{"enabled":true,"max_percent":100,"action":"delete"},"solicitation":{"enabled":false,"action":"timeout"},)";
  const auto read = read_ok<FilterConfig>("{" + rules + R"("timeout_seconds":0,"exempt_roles":65535})");
  EXPECT_EQ(read.max_length, 500u);
  EXPECT_TRUE(read.links.hold_first_time);
  EXPECT_EQ(read.words.list, std::vector<std::string>{" Bad "});
  EXPECT_EQ(read.links.allow_domains, std::vector<std::string>{" Example.COM "});

  const Case cases[] = {
      {from_text<FilterConfig>, "{" + rules + R"("timeout_seconds":0})", "missing field `exempt_roles` at line 1 column 430"},
      {from_text<FilterConfig>, "{" + rules + R"("timeout_seconds":0,"exempt_roles":65536})",
       "exempt_roles: invalid value: integer `65536`, expected u16 at line 1 column 450"},
      {from_text<FilterConfig>, "{" + rules + R"("timeout_seconds":0,"exempt_roles":[1,2]})",
       "exempt_roles: invalid type: sequence, expected u16 at line 1 column 446"},
      {from_text<WordRule>, R"({"enabled":true,"list":[],"action":"delete"})", "missing field `lookalikes` at line 1 column 44"},
      {from_text<WordRule>, R"({"action":"Delete"})", "action: unknown variant `Delete`, expected " + kActions + " at line 1 column 18"},
      {from_text<CapsRule>, R"({"max_percent":255})", "missing field `enabled` at line 1 column 19"},
      {from_text<CapsRule>, R"({"max_percent":256})", "max_percent: invalid value: integer `256`, expected u8 at line 1 column 18"},
      {from_text<SymbolRule>, R"({"max_percent":256})", "max_percent: invalid value: integer `256`, expected u8 at line 1 column 18"},
      {from_text<LinkRule>, R"({"enabled":true,"allow_roles":1,"allow_domains":[],"action":"ban","hold_first_time":null})",
       "hold_first_time: invalid type: null, expected a boolean at line 1 column 88"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(BotChatRecords, GiveawayPinAndScopes) {
  const GiveawayEntry entry{Platform::Kick, "7", "ann", "Ann", 2};
  Giveaway g{"g", "Key", "!enter", -1, true, 5, true, false, 1, 2, {entry}, {}};
  EXPECT_EQ(json::write_compact(serialize_giveaway(g)),
            R"({"cost":-1,"ended":false,"entrants":[{"display_name":"Ann","login":"ann","platform":"kick","tickets":2,"user_id":"7"}],)"
            R"("entries":1,"id":"g","keyword":"!enter","open":true,"prize":"Key","started_at":5,"subscriber_bonus":true,"tickets":2,"winners":[]})");
  EXPECT_EQ(serialize_giveaway_entry(entry), json::to_value(entry));

  PinnedMessage pin;
  pin.id = "p";
  pin.event_id = "e";
  pin.platform = Platform::YouTube;
  pin.actor.platform = Platform::YouTube;
  pin.actor.display_name = "Bea";
  pin.content.text = "hi";
  pin.pinned_at = 9;
  const json::Value v = serialize_pinned_message(pin);
  EXPECT_EQ(*v.find("actor"), serialize_actor_value(pin.actor));
  EXPECT_EQ(*v.find("expires_at"), json::Value());
  EXPECT_EQ(*v.find("source_id"), json::Value());
  std::string keys;
  for (const auto& [k, _] : *v.as_object()) keys += k + ",";
  EXPECT_EQ(keys, "actor,content,event_id,expires_at,id,is_action,pinned_at,platform,source_id,");

  const auto scopes = json::read_text<std::vector<ApiScope>>(R"(["read_only","go_live"])");
  ASSERT_TRUE(scopes.has_value());
  EXPECT_EQ(*scopes, (std::vector<ApiScope>{ApiScope::ReadOnly, ApiScope::GoLive}));
  EXPECT_EQ(from_value<ApiScope>(R"("admin")"),
            "unknown variant `admin`, expected one of `read_only`, `chat`, `alerts`, `studio_control`, `go_live`, `settings`");
  EXPECT_EQ(json::write_text(std::vector<ApiScope>{ApiScope::StudioControl, ApiScope::Settings}), R"(["studio_control","settings"])");
}

TEST(BotChatRecords, EnumNamesMatchExactly) {
  EXPECT_EQ(api_scope_from_name("studio_control"), ApiScope::StudioControl);
  EXPECT_EQ(goal_kind_from_name("bits"), GoalKind::Bits);
  EXPECT_EQ(match_kind_from_name("starts_with"), MatchKind::StartsWith);
  EXPECT_EQ(goal_kind_from_name("Follows").error(),
            "unknown variant `Follows`, expected one of `follows`, `subs`, `tips`, `bits`, `custom`");
  EXPECT_EQ(match_kind_from_name("startswith").error(),
            "unknown variant `startswith`, expected one of `contains`, `word`, `starts_with`, `regex`");
  EXPECT_EQ(api_scope_from_name(" chat").error(),
            "unknown variant ` chat`, expected one of `read_only`, `chat`, `alerts`, `studio_control`, `go_live`, `settings`");
}

TEST(BotSavedState, MissingRowsGiveDefaultsAndTheFirstBadDocumentFails) {
  const auto empty = load_saved_bot_records({});
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, SavedBotRecords{});
  EXPECT_EQ(empty->panic.hotkey, "Ctrl+Alt+Shift+P");
  EXPECT_TRUE(empty->ban_list.entries.empty());

  SavedBotTexts texts;
  texts.panic = R"( {"followers_only":true,"followers_only_minutes":1,"emote_only":false,"slow_mode_seconds":0,)"
                R"("hold_new_accounts":true,"pause_alerts":true,"pause_tts":true} )";
  texts.engine = R"( {"keep_chat_days":7,"unknown":{"a":[]}} )";
  texts.loyalty = R"({"name":"beans","extra":1})";
  texts.goals = {R"({"id":"g","title":"t","kind":"follows","target":10,"current":2,"starts_at":0})"};
  const auto loaded = load_saved_bot_records(texts);
  ASSERT_TRUE(loaded.has_value());
  settings::EngineSettings seven;
  seven.keep_chat_days = 7;
  EXPECT_EQ(loaded->settings, seven);
  EXPECT_EQ(loaded->panic.hotkey, "");
  EXPECT_EQ(loaded->loyalty.name, "beans");
  EXPECT_EQ(loaded->goals.size(), 1u);

  struct Bad {
    std::string what;
    SavedBotTexts texts;
    std::string error;
  };
  SavedBotTexts blank_filter;
  blank_filter.filter = "";
  SavedBotTexts spaces_filter;
  spaces_filter.filter = "  \n";
  SavedBotTexts engine_word;  // the settings are read before anything else
  engine_word.engine = "{} word";
  engine_word.filter = "";
  SavedBotTexts word_after;
  word_after.welcome = "{} x";
  SavedBotTexts two_bad;  // the ban list is read before the welcome
  two_bad.ban_list = R"({"entries":[]})";
  two_bad.welcome = "[";
  SavedBotTexts bad_timer;
  bad_timer.timers = {R"({"name":"a","message":"b","every_min":1,"min_chat_lines":1,"enabled":true})", "{}"};
  const Bad bad[] = {
      {"empty filter row", blank_filter, "EOF while parsing a value at line 1 column 0"},
      {"whitespace filter row", spaces_filter, "EOF while parsing a value at line 2 column 0"},
      {"text after the settings", engine_word, "trailing characters at line 1 column 4"},
      {"text after the welcome", word_after, "trailing characters at line 1 column 4"},
      {"first failure wins", two_bad, "missing field `match_names` at line 1 column 14"},
      {"one bad timer row", bad_timer, "missing field `name` at line 1 column 2"},
  };
  for (const Bad& b : bad) {
    const auto r = load_saved_bot_records(b.texts);
    ASSERT_FALSE(r.has_value()) << b.what;
    const auto* json_error = std::get_if<StoreError::Json>(&r.error().kind);
    ASSERT_NE(json_error, nullptr) << b.what;
    ASSERT_TRUE(json_error->position.has_value()) << b.what;
    const std::string where = " at line " + std::to_string(json_error->position->line) + " column " +
                              std::to_string(json_error->position->column);
    EXPECT_EQ(json_error->message + where, b.error) << b.what;
  }
}

}  // namespace
}  // namespace qv::bot
