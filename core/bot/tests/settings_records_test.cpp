// The bot's settings records: loyalty, welcome, Discord, modules, chat speech, panic,
// counters, goals and the destination order body.
#include <gtest/gtest.h>

#include "qv/core/bot/chat_tts.hpp"
#include "qv/core/bot/counter.hpp"
#include "qv/core/bot/discord_config.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/bot/order_body.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/settings_merge.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "read_outcome.hpp"

namespace qv::bot {
namespace {

using namespace qv::bot::testing;

json::Object object_of(std::string_view text) { return *json::parse(text)->as_object(); }

TEST(BotSettings, EmptyObjectsReadAsTheDefaultsAndWriteInDeclaredOrder) {
  struct Text {
    std::string stored;
    std::string value;
  };
  const Text loyalty{
      R"({"enabled":true,"name":"points","per_interval":10,"interval_min":5,"follow_bonus":50,"sub_bonus":250,"tip_bonus":100,"raid_bonus":100})",
      R"({"enabled":true,"follow_bonus":50,"interval_min":5,"name":"points","per_interval":10,"raid_bonus":100,"sub_bonus":250,"tip_bonus":100})"};
  const Text welcome{
      R"({"enabled":false,"template":"Welcome to the stream, {user}! Glad you're here.","returning_badge":true,"returning_days":30})",
      R"({"enabled":false,"returning_badge":true,"returning_days":30,"template":"Welcome to the stream, {user}! Glad you're here."})"};
  const std::string discord =
      R"({"enabled":true,"template":"{name} is live on {platform}! {title|default:\"Come hang out.\"} {url}","mention_everyone":false})";
  const Text modules{
      R"({"eight_ball":{"enabled":true},"roulette":{"enabled":false,"min_bet":10,"max_bet":10000,"win_percent":45},)"
      R"("duel":{"enabled":false,"max_bet":10000,"accept_s":60},"dice":{"enabled":true},"followage":{"enabled":true},)"
      R"("watchtime":{"enabled":true},"uptime":{"enabled":true},"game_title":{"enabled":true,"mods_can_change":true},)"
      R"("shoutout":{"enabled":true,"template":"Go show some love to {target}! {target_game_note} {url}"},"quotes":{"enabled":true}})",
      R"({"dice":{"enabled":true},"duel":{"accept_s":60,"enabled":false,"max_bet":10000},"eight_ball":{"enabled":true},)"
      R"("followage":{"enabled":true},"game_title":{"enabled":true,"mods_can_change":true},"quotes":{"enabled":true},)"
      R"("roulette":{"enabled":false,"max_bet":10000,"min_bet":10,"win_percent":45},)"
      R"("shoutout":{"enabled":true,"template":"Go show some love to {target}! {target_game_note} {url}"},)"
      R"("uptime":{"enabled":true},"watchtime":{"enabled":true}})"};
  const Text tts{
      R"({"enabled":false,"mode":"subs_mods","command":"!tts","cooldown_s":15,"global_cooldown_s":3,"queue_limit":5,"max_chars":160,"skip_links":true,"skip_emote_spam":true})",
      R"({"command":"!tts","cooldown_s":15,"enabled":false,"global_cooldown_s":3,"max_chars":160,"mode":"subs_mods","queue_limit":5,"skip_emote_spam":true,"skip_links":true})"};

  const auto l = LoyaltyConfig::deserialize("{}");
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->to_text(), loyalty.stored);
  EXPECT_EQ(json::write_compact(l->serialize()), loyalty.value);
  EXPECT_EQ(LoyaltyConfig::deserialize(loyalty.stored), l);

  const auto w = WelcomeConfig::deserialize(json::Value(json::Object{}));
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(w->template_.size(), 48u);
  EXPECT_EQ(w->to_text(), welcome.stored);
  EXPECT_EQ(json::write_compact(w->serialize()), welcome.value);

  const auto d = DiscordConfig::deserialize(" {} ");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->template_.size(), 68u);
  EXPECT_EQ(*d, default_live_announcement());
  EXPECT_EQ(d->to_text(), discord);
  EXPECT_EQ(DiscordConfig::deserialize(discord), d);

  const auto m = ModulesConfig::deserialize("{}");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->shoutout.template_.size(), 55u);
  EXPECT_EQ(m->to_text(), modules.stored);
  EXPECT_EQ(json::write_compact(m->serialize()), modules.value);
  EXPECT_EQ(ModulesConfig::deserialize(modules.stored), m);
  EXPECT_EQ(ModulesConfig::deserialize(m->serialize()), m);

  const auto t = read_ok<ChatTtsConfig>("{}");
  EXPECT_EQ(t, ChatTtsConfig{});
  EXPECT_EQ(json::write_text(t), tts.stored);
  EXPECT_EQ(value_text(t), tts.value);
}

TEST(BotSettings, ReadersCheckTypesAndWidthsOnly) {
  const Case cases[] = {
      {from_text<LoyaltyConfig>, R"({"interval_min":0})", "ok"},
      {from_text<LoyaltyConfig>, R"({"interval_min":-1})",
       "interval_min: invalid value: integer `-1`, expected u32 at line 1 column 18"},
      {from_text<LoyaltyConfig>, R"({"interval_min":4294967296})",
       "interval_min: invalid value: integer `4294967296`, expected u32 at line 1 column 26"},
      {from_text<LoyaltyConfig>, R"({"interval_min":5.0})",
       "interval_min: invalid type: floating point `5.0`, expected u32 at line 1 column 19"},
      {from_text<LoyaltyConfig>, R"({"enabled":null})", "enabled: invalid type: null, expected a boolean at line 1 column 15"},
      {from_text<WelcomeConfig>, R"({"enabled":null})", "enabled: invalid type: null, expected a boolean at line 1 column 15"},
      {from_text<DiscordConfig>, R"({"enabled":null})", "enabled: invalid type: null, expected a boolean at line 1 column 15"},
      {from_text<WelcomeConfig>, R"({"returning_days":1,"x":[{"y":null}],"x":1})", "ok"},
      {from_text<WelcomeConfig>, R"({"enabled":true,"enabled":true})", "duplicate field `enabled` at line 1 column 25"},
      {from_text<DiscordConfig>, R"([true,"t"])", "ok"},
      {from_text<DiscordConfig>, "null", "invalid type: null, expected struct DiscordConfig at line 1 column 4"},
      // modules: types and widths, no ranges
      {from_text<ModulesConfig>, R"({"roulette":{"win_percent":0},"duel":{"accept_s":5}})", "ok"},
      {from_text<ModulesConfig>, R"({"roulette":{"win_percent":200,"min_bet":-5}})", "ok"},
      {from_text<ModulesConfig>, R"({"roulette":{"win_percent":256}})",
       "roulette.win_percent: invalid value: integer `256`, expected u8 at line 1 column 30"},
      {from_text<ModulesConfig>, R"({"roulette":{"win_percent":-1}})",
       "roulette.win_percent: invalid value: integer `-1`, expected u8 at line 1 column 29"},
      {from_text<ModulesConfig>, R"({"roulette":{"win_percent":45.0}})",
       "roulette.win_percent: invalid type: floating point `45.0`, expected u8 at line 1 column 31"},
      {from_text<ModulesConfig>, R"({"duel":{"max_bet":9223372036854775808}})",
       "duel.max_bet: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 38"},
      {from_text<ModulesConfig>, R"({"roulette":null})", "roulette: invalid type: null, expected struct RouletteConfig at line 1 column 16"},
      {from_text<ModulesConfig>, R"({"quotes":true})", "quotes: invalid type: boolean `true`, expected struct Toggle at line 1 column 14"},
      {from_text<ModulesConfig>, R"({"jukebox":{"on":1},"dice":{"sides":20}})", "ok"},
      {from_value<ModulesConfig>, R"({"shoutout":{"template":7}})", "invalid type: integer `7`, expected a string"},
      // chat speech and its patch
      {from_text<ChatTtsConfig>, R"({"mode":"everyone"})", "ok"},
      {from_text<ChatTtsConfig>, R"({"mode":"Everyone"})",
       "mode: unknown variant `Everyone`, expected one of `everyone`, `subs_mods`, `command` at line 1 column 18"},
      {from_text<ChatTtsConfig>, R"({"command":null})", "command: invalid type: null, expected a string at line 1 column 15"},
      {from_text<ChatTtsPatch>, R"({"command":null})", "ok"},
      {from_text<ChatTtsConfig>, R"({"cooldown_s":4294967296})",
       "cooldown_s: invalid value: integer `4294967296`, expected u32 at line 1 column 24"},
      {from_text<ChatTtsPatch>, R"({"cooldown_s":4294967296})",
       "cooldown_s: invalid value: integer `4294967296`, expected u32 at line 1 column 24"},
      {from_text<ChatTtsConfig>, R"({"max_chars":4294967296})", "ok"},
      {from_text<ChatTtsConfig>, R"({"queue_limit":-1})", "queue_limit: invalid value: integer `-1`, expected u64 at line 1 column 17"},
      // panic plan
      {from_text<PanicConfig>,
       R"({"followers_only":true,"followers_only_minutes":10,"emote_only":false,"slow_mode_seconds":10,"hold_new_accounts":true,"pause_alerts":true})",
       "missing field `pause_tts` at line 1 column 138"},
      {from_text<PanicConfig>, R"([true,10,false,-1,true,true,true])", "[3]: invalid value: integer `-1`, expected u32 at line 1 column 17"},
      {from_text<PanicConfig>, R"([true,10,false,0,true,true,true,null])", "[7]: invalid type: null, expected a string at line 1 column 36"},
      // goals: the stored row is strict, the API form fills in
      {from_text<Goal>, R"({"id":"g","title":"t","kind":"subs","target":5,"starts_at":0})", "missing field `current` at line 1 column 61"},
      {from_text<Goal>, R"({"id":"g","title":"t","kind":"subs","target":5,"current":0})", "missing field `starts_at` at line 1 column 59"},
      {from_text<GoalView>, R"({"title":"t","kind":"subs","target":5})", "ok"},
      {from_text<GoalView>, R"({"title":"t","kind":"subs","target":12.5})", "ok"},
      {from_text<Goal>, R"({"id":"g","title":"t","kind":"subs","target":12.5})",
       "target: invalid type: floating point `12.5`, expected i64 at line 1 column 49"},
      {from_text<Goal>, R"({"id":"g","title":"t","kind":"subs","target":12.0})",
       "target: invalid type: floating point `12.0`, expected i64 at line 1 column 49"},
      {from_text<GoalView>, R"({"title":"t","kind":"Follows","target":1})",
       "kind: unknown variant `Follows`, expected one of `follows`, `subs`, `tips`, `bits`, `custom` at line 1 column 29"},
      {from_text<GoalView>, R"({"title":"t","kind":"tip","target":1})",
       "kind: unknown variant `tip`, expected one of `follows`, `subs`, `tips`, `bits`, `custom` at line 1 column 25"},
      {from_text<GoalView>, R"({"title":"t","kind":{"custom":null},"target":1})", "ok"},
      {from_text<GoalView>, R"(["","t","subs",5])", "invalid length 5, expected struct GoalView with 8 elements at line 1 column 17"},
      {from_text<Goal>, R"(["g","t","tips",5,0,"EUR",0,null])", "ok"},
      // counters: only `command` takes null
      {from_value<CounterDef>, R"({"name":"deaths","command":null})", "ok"},
      {from_value<CounterDef>, R"({"name":"deaths","command":5})", "invalid type: integer `5`, expected a string"},
      {from_value<CounterDef>, R"({"name":"deaths","reply":null})", "invalid type: null, expected a string"},
      {from_value<CounterDef>, R"({"command":"!d"})", "missing field `name`"},
      {from_value<CounterDef>, R"("deaths")", "invalid type: string \"deaths\", expected struct CounterDef"},
      {from_value<CounterDef>, R"(["deaths",null])", "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(BotSettings, ModulesReadOnTheirOwnAndMergeOneLevelDeep) {
  EXPECT_EQ(ModulesConfig::deserialize(R"({"duel":{}})"), ModulesConfig::deserialize("{}"));
  const auto duel = DuelConfig::deserialize(*json::parse(R"({"enabled":true})"));
  EXPECT_EQ(duel, (DuelConfig{true, 10000, 60}));
  const auto shout = ShoutoutConfig::deserialize(*json::parse(R"({"enabled":false})"));
  ASSERT_TRUE(shout.has_value());
  EXPECT_EQ(shout->template_, kDefaultShoutout);
  EXPECT_FALSE(shout->enabled);
  const auto eight = read_ok<ModulesConfig>(R"({"eight_ball":{"enabled":false}})");
  EXPECT_FALSE(eight.eight_ball.enabled);
  EXPECT_TRUE(eight.dice.enabled);

  ModulesConfig current;
  current.duel.max_bet = 500;
  const auto merged = ModulesConfig::deserialize(
      merge_members_nested(current.serialize(), object_of(R"({"duel":{"enabled":true},"extra":1})")));
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->duel, (DuelConfig{true, 500, 60}));
  // a member that is not an object on both sides is replaced whole
  const auto replaced = merge_members_nested(current.serialize(), object_of(R"({"quotes":true})"));
  EXPECT_EQ(ModulesConfig::deserialize(replaced).error().text(), "invalid type: boolean `true`, expected struct Toggle");
}

TEST(BotSettings, PatchesAndMergesKeepWhatTheBodyLeavesOut) {
  ChatTtsConfig tts;
  tts.command = "!say";
  const auto on = apply_patch(tts, read_ok<ChatTtsPatch>(R"({"enabled":true,"command":null,"mode":null})"));
  ChatTtsConfig expected = tts;
  expected.enabled = true;
  EXPECT_EQ(on, expected);
  const auto all = apply_patch(ChatTtsConfig{}, read_ok<ChatTtsPatch>(
                                                     R"([false,"command","!x",1,2,3,4,false,false])"));
  EXPECT_EQ(all, (ChatTtsConfig{false, ChatTtsMode::Command, "!x", 1, 2, 3, 4, false, false}));

  WelcomeConfig welcome;
  welcome.template_ = "Hi {user}";
  welcome.returning_days = 90;
  const auto w = WelcomeConfig::deserialize(merge_members(welcome.serialize(), object_of(R"({"enabled":true})")));
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(*w, (WelcomeConfig{true, "Hi {user}", true, 90}));

  const CounterDef deaths{"deaths", "!deaths", "Died {count} times", true};
  const auto changed = json::read_value<CounterDef>(
      merge_members(json::to_value(deaths), object_of(R"({"enabled":false,"value":99})")));
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(*changed, (CounterDef{"deaths", "!deaths", "Died {count} times", false}));
  const auto bare = json::read_value<CounterDef>(*json::parse(R"({"name":"wins"})"));
  EXPECT_EQ(bare, (CounterDef{"wins", std::nullopt, "{counter}: {count}", true}));
  EXPECT_EQ(value_text(CounterView::of(*bare, -3)),
            R"({"command":null,"enabled":true,"name":"wins","reply":"{counter}: {count}","value":-3})");
}

TEST(BotSettings, PanicPlanDefaultsDifferFromAnAbsentHotkey) {
  EXPECT_EQ(json::write_text(PanicConfig{}),
            R"({"followers_only":true,"followers_only_minutes":10,"emote_only":false,"slow_mode_seconds":10,)"
            R"("hold_new_accounts":true,"pause_alerts":true,"pause_tts":true,"hotkey":"Ctrl+Alt+Shift+P","subscribers_only":false})");
  EXPECT_EQ(value_text(PanicConfig{}),
            R"({"emote_only":false,"followers_only":true,"followers_only_minutes":10,"hold_new_accounts":true,)"
            R"("hotkey":"Ctrl+Alt+Shift+P","pause_alerts":true,"pause_tts":true,"slow_mode_seconds":10,"subscribers_only":false})");
  const auto seven = read_ok<PanicConfig>(R"({"followers_only":false,"followers_only_minutes":1,"emote_only":true,)"
                                          R"("slow_mode_seconds":0,"hold_new_accounts":false,"pause_alerts":false,"pause_tts":false})");
  EXPECT_EQ(seven, (PanicConfig{false, 1, true, 0, false, false, false, "", false}));
}

TEST(BotSettings, GoalFormsDifferInNumbers) {
  const Goal stored{"g1", "Sub goal", GoalKind::Tips, 50, -2, "EUR", 1700000000000, std::nullopt};
  const std::string text =
      R"({"id":"g1","title":"Sub goal","kind":"tips","target":50,"current":-2,"currency":"EUR","starts_at":1700000000000,"ends_at":null})";
  EXPECT_EQ(json::write_text(stored), text);
  EXPECT_EQ(read_ok<Goal>(text), stored);
  const GoalView view{"g1", "Sub goal", GoalKind::Custom, 50, 0.5, std::nullopt, 0, 9};
  EXPECT_EQ(value_text(view),
            R"({"currency":null,"current":0.5,"ends_at":9,"id":"g1","kind":"custom","starts_at":0,"target":50.0,"title":"Sub goal"})");
  EXPECT_EQ(read_ok<GoalView>(R"({"title":"a","kind":"bits","target":1,"currency":null})"),
            read_ok<GoalView>(R"({"title":"a","kind":"bits","target":1})"));
}

TEST(BotSettings, DiscordViewWritesEveryMember) {
  DiscordConfig config;
  config.mention_everyone = true;
  EXPECT_EQ(json::write_compact(DiscordView::of(config, std::nullopt, false).serialize()),
            R"({"enabled":true,"has_webhook":false,"mention_everyone":true,)"
            R"("template":"{name} is live on {platform}! {title|default:\"Come hang out.\"} {url}","vexa_go_live":false,"webhook_hint":null})");
  const auto saved = DiscordView::of(config, "discord.com webhook …1234", true);
  EXPECT_TRUE(saved.has_webhook);
  EXPECT_EQ(*json::to_value(saved).find("webhook_hint"), json::Value("discord.com webhook …1234"));
}

TEST(BotOrderBody, ReadsStrictlyWithPaths) {
  const Case cases[] = {
      {from_text<OrderBody>, R"({"destinations":[{"id":"a","enabled":true}]})", "ok"},
      {from_text<OrderBody>, R"({"destinations":[]})", "ok"},
      {from_text<OrderBody>, R"({"confirm_last":true})", "missing field `destinations` at line 1 column 21"},
      {from_text<OrderBody>, R"({"destinations":[],"note":1})",
       "unknown field `note`, expected one of `destinations`, `confirm_upload`, `confirm_last` at line 1 column 25"},
      {from_text<OrderBody>, R"({"destinations":[{"id":"a","enabled":true,"x":1}]})",
       "destinations[0]: unknown field `x`, expected `id` or `enabled` at line 1 column 45"},
      {from_text<OrderBody>, R"({"destinations":[{"id":"a"}]})", "destinations[0]: missing field `enabled` at line 1 column 27"},
      {from_text<OrderBody>, R"({"destinations":[{"enabled":true}]})", "destinations[0]: missing field `id` at line 1 column 33"},
      {from_text<OrderBody>, R"({"destinations":[{"id":"a","enabled":null}]})",
       "destinations[0].enabled: invalid type: null, expected a boolean at line 1 column 41"},
      {from_text<OrderBody>, R"({"destinations":[{"id":1,"enabled":true}]})",
       "destinations[0].id: invalid type: integer `1`, expected a string at line 1 column 24"},
      {from_text<OrderBody>, R"({"destinations":[],"confirm_last":"true"})",
       "confirm_last: invalid type: string \"true\", expected a boolean at line 1 column 40"},
      {from_text<OrderBody>,
       R"({"destinations":[{"id":"a","enabled":true},["b",false],{"id":"c","enabled":1}]})",
       "destinations[2].enabled: invalid type: integer `1`, expected a boolean at line 1 column 76"},
      {from_text<OrderBody>, R"({"destinations":null})", "destinations: invalid type: null, expected a sequence at line 1 column 20"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
  const auto body = read_order_body(R"( {"destinations":[{"enabled":false,"id":"x"}]} )");
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(*body, (OrderBody{{{"x", false}}, false, false}));
}

}  // namespace
}  // namespace qv::bot
