// The records inside events: money, actors and badges, message content, tiers,
// platform amounts, connector states and alert text parts. Each table reads a text
// and checks the compact text written back, or the error.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/connector_status.hpp"
#include "qv/core/events/content.hpp"
#include "qv/core/events/money.hpp"
#include "qv/core/events/platform_value.hpp"
#include "qv/core/events/text_part.hpp"
#include "qv/core/events/tier.hpp"
#include "qv/json/parse.hpp"
#include "read_check.hpp"

namespace qv {
namespace {

using test::check_reads;
using test::ReadCase;

TEST(Money, ReadsAndWritesBothMembers) {
  const ReadCase cases[] = {
      {R"({"minor":500,"currency":"USD"})", R"({"minor":500,"currency":"USD"})"},
      {R"({"currency":"EUR","minor":-500,"display":"x"})", R"({"minor":-500,"currency":"EUR"})"},
      {R"({"minor":-9223372036854775808,"currency":"usd"})", R"({"minor":-9223372036854775808,"currency":"usd"})"},
      {R"([1250,"EUR"])", R"({"minor":1250,"currency":"EUR"})"},
      {R"({"minor":5.00,"currency":"USD"})", "invalid type: floating point `5.0`, expected i64 at line 1 column 13",
       true},
      {R"({"minor":12.5,"currency":"USD"})", "invalid type: floating point `12.5`, expected i64 at line 1 column 13",
       true},
      {R"({"minor":1e3,"currency":"USD"})", "invalid type: floating point `1000.0`, expected i64 at line 1 column 12",
       true},
      {R"({"minor":"500","currency":"USD"})", R"(invalid type: string "500", expected i64 at line 1 column 14)", true},
      {R"({"minor":9223372036854775808,"currency":"USD"})",
       "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 28", true},
      {R"({"minor":1,"currency":null})", "invalid type: null, expected a string at line 1 column 26", true},
      {R"({"minor":1})", "missing field `currency` at line 1 column 11", true},
      {R"({"minor":1,"minor":2,"currency":"USD"})", "duplicate field `minor` at line 1 column 18", true},
      {R"([1])", "invalid length 1, expected struct Money with 2 elements at line 1 column 3", true},
  };
  check_reads<Money>(cases);
}

TEST(Money, ListsAndValueTrees) {
  auto empty = read_money_list("[]");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  auto two = read_money_list(R"([{"minor":1,"currency":"A"},[2,"B"]])");
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(*two, (std::vector<Money>{{1, "A"}, {2, "B"}}));
  auto not_list = read_money_list(R"({"minor":1,"currency":"A"})");
  ASSERT_FALSE(not_list.has_value());
  EXPECT_EQ(not_list.error().message, "invalid type: map, expected a sequence");
  EXPECT_EQ(read_optional_money_list("null").value(), std::nullopt);
  EXPECT_EQ(read_optional_money_list("[]").value(), std::vector<Money>{});
  EXPECT_EQ(json::write_text(money_to_value({-250, "INR"})), R"({"currency":"INR","minor":-250})");
}

TEST(Actor, DefaultsAndNineMembersWrittenInOrder) {
  const std::string minimal =
      R"({"platform":"twitch","id":null,"login":null,"display_name":"Rowan","avatar_url":null,"color":null,)"
      R"("roles":0,"badges":[],"anonymous":false})";
  const ReadCase cases[] = {
      {R"({"platform":"twitch","display_name":"Rowan"})", minimal},
      {R"({"display_name":"Rowan","id":null,"extra":[1,{"a":2}],"platform":"twitch"})", minimal},
      {R"({"platform":"quorvel","id":"7","login":"q","display_name":"Q","avatar_url":"a","color":"#ff0000",)"
       R"("roles":65535,"badges":[{"set":"sub","version":"12"}],"anonymous":true})",
       R"({"platform":"quorvel","id":"7","login":"q","display_name":"Q","avatar_url":"a","color":"#ff0000",)"
       R"("roles":65535,"badges":[{"set":"sub","version":"12","title":null,"image_url":null}],"anonymous":true})"},
      {R"({"platform":"Twitch","display_name":"R"})",
       "unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at "
       "line 1 column 20",
       true},
      {R"({"platform":"kick"})", "missing field `display_name` at line 1 column 19", true},
      {R"({"platform":"kick","display_name":"R","roles":null})",
       "invalid type: null, expected u16 at line 1 column 50", true},
      {R"({"platform":"kick","display_name":"R","roles":65536})",
       "invalid value: integer `65536`, expected u16 at line 1 column 51", true},
      {R"({"platform":"kick","display_name":"R","roles":-1})",
       "invalid value: integer `-1`, expected u16 at line 1 column 48", true},
      {R"({"platform":"kick","display_name":"R","roles":1.5})",
       "invalid type: floating point `1.5`, expected u16 at line 1 column 49", true},
      {R"({"platform":"kick","display_name":"R","anonymous":null})",
       "invalid type: null, expected a boolean at line 1 column 54", true},
      {R"({"platform":"kick","display_name":"R","badges":{}})",
       "invalid type: map, expected a sequence at line 1 column 48", true},
      {R"({"platform":"kick","display_name":"R","badges":[{"set":"a"}]})",
       "missing field `version` at line 1 column 59", true},
      {R"({"platform":"kick","display_name":"R","login":"a","login":"b"})",
       "duplicate field `login` at line 1 column 57", true},
  };
  check_reads<Actor>(cases);
}

TEST(Actor, AnonymousAndValueForms) {
  const Actor a = Actor::anonymous_on(Platform::Kick);
  EXPECT_EQ(json::write_text(a),
            R"({"platform":"kick","id":null,"login":"anonymous","display_name":"Anonymous","avatar_url":null,)"
            R"("color":null,"roles":0,"badges":[],"anonymous":true})");
  EXPECT_EQ(json::write_text(serialize_actor_value(a)),
            R"({"anonymous":true,"avatar_url":null,"badges":[],"color":null,"display_name":"Anonymous","id":null,)"
            R"("login":"anonymous","platform":"kick","roles":0})");
  std::string out = "x";
  write_actor_compact(out, a);
  EXPECT_EQ(out, "x" + json::write_text(a));
}

TEST(Content, FragmentsInOrderAndTaggedByType) {
  const ReadCase cases[] = {
      {R"({"text":"","fragments":[]})", R"({"text":"","fragments":[]})"},
      {R"({"text":"hi Kappa","fragments":[{"text":"hi ","color":"red","type":"text"},)"
       R"({"zero_width":false,"url":"u","name":"Kappa","id":"25","provider":"seven_tv","type":"emote"}]})",
       R"({"text":"hi Kappa","fragments":[{"type":"text","text":"hi "},)"
       R"({"type":"emote","provider":"seven_tv","id":"25","name":"Kappa","url":"u","zero_width":false}]})"},
      {R"({"text":"@","fragments":[{"type":"mention","login":""},{"type":"link","url":"https://x"}]})",
       R"({"text":"@","fragments":[{"type":"mention","login":""},{"type":"link","url":"https://x"}]})"},
      {R"({"text":"x"})", "missing field `fragments` at line 1 column 12", true},
      {R"({"text":"x","fragments":{}})", "invalid type: map, expected a sequence at line 1 column 25", true},
      {R"({"text":"x","fragments":[{"text":"x"}]})", "missing field `type` at line 1 column 37", true},
      {R"({"text":"x","fragments":[{"type":"Emote"}]})",
       "unknown variant `Emote`, expected one of `text`, `emote`, `mention`, `link` at line 1 column 40", true},
      {R"({"text":"x","fragments":[{"type":"emote","provider":"7tv","id":"1","name":"n","url":"u","zero_width":true}]})",
       "unknown variant `7tv`, expected one of `native`, `seven_tv`, `bttv`, `ffz` at line 1 column 106", true},
      {R"({"text":"x","fragments":[{"type":"emote","provider":"ffz","id":"1","name":"n","url":"u"}]})",
       "missing field `zero_width` at line 1 column 88", true},
      {R"({"text":"x","fragments":[{"type":"text","text":"a","text":"b"}]})",
       "duplicate field `text` at line 1 column 62", true},
  };
  check_reads<Content>(cases);
}

TEST(Tier, TagFirstInTextAndKeyOrderInTrees) {
  const ReadCase cases[] = {
      {R"({"type":"tier2","name":"x"})", R"({"type":"tier2"})"},
      {R"({"id":"7","name":"Gold","type":"level"})", R"({"type":"level","id":"7","name":"Gold"})"},
      {R"({"type":"prime"})", R"({"type":"prime"})"},
      {R"({"type":"Tier1"})",
       "unknown variant `Tier1`, expected one of `prime`, `tier1`, `tier2`, `tier3`, `level` at line 1 column 15",
       true},
      {R"({"type":"tier4"})",
       "unknown variant `tier4`, expected one of `prime`, `tier1`, `tier2`, `tier3`, `level` at line 1 column 15",
       true},
      {R"({"type":"level","id":"7"})", "missing field `name` at line 1 column 25", true},
      {R"({"name":"x"})", "missing field `type` at line 1 column 12", true},
      {R"("tier1")", R"(invalid type: string "tier1", expected internally tagged enum Tier at line 1 column 7)", true},
  };
  check_reads<Tier>(cases);
  EXPECT_EQ(json::write_text(json::to_value(Tier{TierLevel{"7", ""}})), R"({"id":"7","name":"","type":"level"})");
  json::Object o;
  o.insert_or_assign("tier", json::Value(1));
  json_map_put_tier(o, Tier{Tier1{}});
  EXPECT_EQ(json::write_text(json::Value(o)), R"({"tier":{"type":"tier1"}})");
}

TEST(PlatformValue, NamedUnitsAndOtherByName) {
  const ReadCase cases[] = {
      {R"({"unit":"kicks","amount":0})", R"({"unit":"kicks","amount":0})"},
      {R"({"amount":100,"unit":"bits"})", R"({"unit":"bits","amount":100})"},
      {R"({"unit":{"other":"stars"},"amount":18446744073709551615})",
       R"({"unit":{"other":"stars"},"amount":18446744073709551615})"},
      {R"({"unit":{"Other":"stars"},"amount":1})",
       "unknown variant `Other`, expected one of `bits`, `kicks`, `jewels`, `other` at line 1 column 16", true},
      {R"({"unit":"other","amount":1})",
       "invalid type: unit variant, expected newtype variant at line 1 column 15", true},
      {R"({"unit":"bits","amount":-1})", "invalid value: integer `-1`, expected u64 at line 1 column 26", true},
      {R"({"unit":"bits","amount":1.5})", "invalid type: floating point `1.5`, expected u64 at line 1 column 27",
       true},
      {R"({"unit":"bits"})", "missing field `amount` at line 1 column 15", true},
  };
  check_reads<PlatformValue>(cases);
  const PlatformValue v{PlatformUnit::named("stars"), 3};
  EXPECT_EQ(json::write_text(json::to_value(v)), R"({"amount":3,"unit":{"other":"stars"}})");
  auto tree = json::read_value<PlatformValue>(json::parse(R"({"unit":{"other":"stars"},"amount":3})").value());
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(*tree, v);
}

TEST(ConnectorStatus, StatesAndTheirMembers) {
  const ReadCase cases[] = {
      {R"({"state":"connected"})", R"({"state":"connected"})"},
      {R"({"attempt":4294967295,"state":"reconnecting"})", R"({"state":"reconnecting","attempt":4294967295})"},
      {R"({"state":"scopes_missing","scopes":[]})", R"({"state":"scopes_missing","scopes":[]})"},
      {R"({"state":"disconnected","reason":"bye","attempt":2})", R"({"state":"disconnected","reason":"bye"})"},
      {R"({"state":"sign_in_needed"})", R"({"state":"sign_in_needed"})"},
      {R"({"state":"reconnecting","attempt":4294967296})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 45", true},
      {R"({"state":"reconnecting"})", "missing field `attempt` at line 1 column 24", true},
      {R"({"state":"scopes_missing","scopes":[1]})", "invalid type: integer `1`, expected a string at line 1 column 39",
       true},
      {R"({"state":"signed_out"})",
       "unknown variant `signed_out`, expected one of `connected`, `reconnecting`, `disconnected`, "
       "`sign_in_needed`, `scopes_missing` at line 1 column 21",
       true},
      {R"({"state":"Connected"})",
       "unknown variant `Connected`, expected one of `connected`, `reconnecting`, `disconnected`, "
       "`sign_in_needed`, `scopes_missing` at line 1 column 20",
       true},
  };
  check_reads<ConnectorStatus>(cases);
  EXPECT_EQ(connector_state_name(connector_state::SignInNeeded{}), "sign_in_needed");
}

TEST(TextPart, ListsReadFromText) {
  const ReadCase cases[] = {
      {"[]", "[]"},
      {R"([{"hl":true,"text":"Rowan"},{"text":" followed","hl":false,"x":1}])",
       R"([{"text":"Rowan","hl":true},{"text":" followed","hl":false}])"},
      {R"([{"text":"a"}])", "missing field `hl` at line 1 column 13", true},
      {R"([{"text":"a","hl":null}])", "invalid type: null, expected a boolean at line 1 column 22", true},
      {R"(["a"])", R"(invalid type: string "a", expected struct TextPart at line 1 column 4)", true},
      {R"({"text":"a","hl":true})", "invalid type: map, expected a sequence at line 1 column 1", true},
  };
  check_reads<std::vector<TextPart>>(cases);
  auto pairs = read_text_parts(R"([["Rowan",true],{"text":"!","hl":false}])");
  ASSERT_TRUE(pairs.has_value());
  EXPECT_EQ(*pairs, (std::vector<TextPart>{{"Rowan", true}, {"!", false}}));
}

}  // namespace
}  // namespace qv
