// Conditions: the tagged form from text, value trees and buffered content, numeric tags
// only inside `of`, every error text, and both writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/alerts/condition.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

const std::string kEleven =
    "one of `amount_at_least`, `amount_below`, `tier_at_least`, `tier_is`, `months_at_least`, `platform_is`, "
    "`is_gifted`, `has_message`, `message_contains`, `all`, `any`";
const std::string kSix = "one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`";

TEST(Condition, ReadsAndRefusesByEachReader) {
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      // the tag may stand anywhere; unknown members are skipped
      {From::Text, R"({"value":5,"type":"amount_below"})", "ok"},
      {From::Text, R"({"type":"amount_below","value":5,"currency":"EUR","note":[1]})", "ok"},
      {From::Text, R"({"type":"is_gifted","note":"x","value":"y"})", "ok"},
      {From::Text, R"({"type":"has_message","text":"hi"})", "ok"},
      {From::Text, R"({"type":"months_at_least","months":4294967295})", "ok"},
      {From::Text, R"({"type":"platform_is","platform":{"kick":null}})", "ok"},
      {From::Text, R"({"type":"all","of":[]})", "ok"},
      {From::Text, R"({"type":"any","of":[{"type":"all","of":[{"type":"is_gifted"}]}]})", "ok"},
      {From::Text, R"(["tier_is",3])", "ok"},
      {From::Text, R"(["amount_below",10,null])", "ok"},
      // missing, repeated and unknown tags
      {From::Text, R"({"value":5})", "missing field `type`"},
      {From::Text, "[]", "missing field `type`"},
      {From::Text, R"({"type":"is_gifted","type":"is_gifted"})", "duplicate field `type`"},
      {From::Text, R"({"type":"Has_Message"})", "unknown variant `Has_Message`, expected " + kEleven},
      {From::Text, R"({"type":"AmountAtLeast","value":1})", "unknown variant `AmountAtLeast`, expected " + kEleven},
      {From::Value, R"({"type":"gifted"})", "unknown variant `gifted`, expected " + kEleven},
      {From::Text, R"("has_message")", "invalid type: string \"has_message\", expected internally tagged enum Condition"},
      {From::Value, "null", "invalid type: null, expected internally tagged enum Condition"},
      // payload members
      {From::Text, R"({"type":"amount_below","value":"5"})", "invalid type: string \"5\", expected f64"},
      {From::Text, R"({"type":"amount_at_least","value":null})", "invalid type: null, expected f64"},
      {From::Text, R"({"type":"amount_at_least","currency":"USD"})", "missing field `value`"},
      {From::Text, R"({"type":"amount_at_least","value":1,"currency":1})", "invalid type: integer `1`, expected a string"},
      {From::Text, R"({"type":"tier_at_least","tier":2.0})", "invalid type: floating point `2.0`, expected u8"},
      {From::Text, R"({"type":"tier_at_least","tier":256})", "invalid value: integer `256`, expected u8"},
      {From::Text, R"({"type":"tier_is","tier":-1})", "invalid value: integer `-1`, expected u8"},
      {From::Text, R"({"type":"tier_is","tier":"1000"})", "invalid type: string \"1000\", expected u8"},
      {From::Text, R"({"type":"months_at_least","months":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {From::Text, R"({"type":"months_at_least","month":3})", "missing field `months`"},
      {From::Value, R"({"type":"months_at_least"})", "missing field `months`"},
      {From::Text, R"({"type":"platform_is","platform":"Twitch"})", "unknown variant `Twitch`, expected " + kSix},
      {From::Text, R"({"type":"message_contains","text":"a","text":"b"})", "duplicate field `text`"},
      {From::Text, R"({"type":"any"})", "missing field `of`"},
      {From::Text, R"({"type":"any","of":[null]})", "invalid type: null, expected internally tagged enum Condition"},
      {From::Text, R"({"type":"all","of":{}})", "invalid type: map, expected a sequence"},
      // the array form
      {From::Text, R"(["tier_is"])", "invalid length 0, expected struct variant Condition::TierIs with 1 elements"},
      {From::Text, R"(["amount_at_least",5])",
       "invalid length 1, expected struct variant Condition::AmountAtLeast with 2 elements"},
      {From::Value, R"(["platform_is"])",
       "invalid length 0, expected struct variant Condition::PlatformIs with 1 elements"},
      {From::Text, R"({"type":"all","of":[["months_at_least"]]})",
       "invalid length 0, expected struct variant Condition::MonthsAtLeast with 1 elements"},
      {From::Text, R"(["tier_is",3,4])", "invalid length 2, expected 1 element in sequence"},
      {From::Text, R"(["is_gifted",true])", "invalid length 1, expected 0 elements in sequence"},
      // numeric tags: only for conditions read from buffered content (inside `of`)
      {From::Text, R"({"type":"any","of":[{"type":3,"tier":1}]})", "ok"},
      {From::Value, R"({"type":"any","of":[{"type":3,"tier":1}]})", "ok"},
      {From::Text, R"({"type":"all","of":[[5,"kick"]]})", "ok"},
      {From::Content, R"({"type":3,"tier":1})", "ok"},
      {From::Text, R"({"type":3,"tier":1})", "invalid type: integer `3`, expected variant identifier"},
      {From::Value, R"({"type":3,"tier":1})", "invalid type: integer `3`, expected variant identifier"},
      {From::Text, "[3,1]", "invalid type: integer `3`, expected variant identifier"},
      {From::Text, R"({"type":"any","of":[{"type":11}]})", "invalid value: integer `11`, expected variant index 0 <= i < 11"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<Condition>(c.from, c.input), c.outcome) << c.input;
  }
}

TEST(Condition, ReadsTheValuesGiven) {
  struct Case {
    std::string input;
    Condition expected;
  };
  const Case cases[] = {
      {R"({"value":5,"type":"amount_below"})", AmountBelow{5.0, std::nullopt}},
      {R"({"type":"amount_at_least","value":4.99,"currency":"EUR"})", AmountAtLeast{4.99, "EUR"}},
      {R"({"type":"amount_at_least","value":-3,"currency":null})", AmountAtLeast{-3.0, std::nullopt}},
      {R"({"type":"has_message","text":"hi"})", HasMessage{}},
      {R"({"type":"message_contains","text":""})", MessageContains{""}},
      {R"({"type":"platform_is","platform":{"kick":null}})", PlatformIs{Platform::Kick}},
      {R"(["tier_is",3])", TierIs{3}},
      {R"({"type":"tier_at_least","tier":0})", TierAtLeast{0}},
      {R"({"type":"all","of":[{"type":"platform_is","platform":"kick"},{"type":"has_message"}]})",
       All{{PlatformIs{Platform::Kick}, HasMessage{}}}},
      {R"({"type":"any","of":[{"type":3,"tier":1},[6]]})", Any{{TierIs{1}, IsGifted{}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_ok<Condition>(c.input), c.expected) << c.input;
  }
}

TEST(Condition, TypeNamesMatchExactly) {
  struct Case {
    std::string name;
    std::string outcome;
  };
  const Case cases[] = {
      {"amount_at_least", "0"},
      {"is_gifted", "6"},
      {"any", "10"},
      {"gifted", "unknown variant `gifted`, expected " + kEleven},
      {"", "unknown variant ``, expected " + kEleven},
      {"Any", "unknown variant `Any`, expected " + kEleven},
  };
  for (const auto& c : cases) {
    const auto r = condition_type_from_name(c.name);
    EXPECT_EQ(r ? std::to_string(*r) : r.error(), c.outcome) << c.name;
  }
}

TEST(Condition, ErrorsFromTextCarryTheirPosition) {
  auto r = json::read_text<Condition>(R"({"type":"any","of":[{"type":11}]})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().category, json::Category::Data);
  EXPECT_TRUE(r.error().has_position());
}

TEST(Condition, WritesTagFirstToTextAndSortedIntoValues) {
  struct Case {
    Condition condition;
    std::string text;
    std::string value;
  };
  const Case cases[] = {
      {AmountAtLeast{500, std::nullopt}, R"({"type":"amount_at_least","value":500.0,"currency":null})",
       R"({"currency":null,"type":"amount_at_least","value":500.0})"},
      {AmountBelow{4.99, "USD"}, R"({"type":"amount_below","value":4.99,"currency":"USD"})",
       R"({"currency":"USD","type":"amount_below","value":4.99})"},
      {AmountAtLeast{std::numeric_limits<double>::quiet_NaN(), std::nullopt},
       R"({"type":"amount_at_least","value":null,"currency":null})",
       R"({"currency":null,"type":"amount_at_least","value":null})"},
      {TierIs{2}, R"({"type":"tier_is","tier":2})", R"({"tier":2,"type":"tier_is"})"},
      {MonthsAtLeast{12}, R"({"type":"months_at_least","months":12})", R"({"months":12,"type":"months_at_least"})"},
      {PlatformIs{Platform::Quorvel}, R"({"type":"platform_is","platform":"quorvel"})",
       R"({"platform":"quorvel","type":"platform_is"})"},
      {HasMessage{}, R"({"type":"has_message"})", R"({"type":"has_message"})"},
      {MessageContains{"a\"b"}, R"({"type":"message_contains","text":"a\"b"})",
       R"({"text":"a\"b","type":"message_contains"})"},
      {All{}, R"({"type":"all","of":[]})", R"({"of":[],"type":"all"})"},
      {All{{TierAtLeast{2}, Any{{PlatformIs{Platform::Twitch}}}}},
       R"({"type":"all","of":[{"type":"tier_at_least","tier":2},{"type":"any","of":[{"type":"platform_is","platform":"twitch"}]}]})",
       R"({"of":[{"tier":2,"type":"tier_at_least"},{"of":[{"platform":"twitch","type":"platform_is"}],"type":"any"}],"type":"all"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json::write_text(c.condition), c.text);
    EXPECT_EQ(json::write_compact(serialize_condition(c.condition)), c.value);
  }
}

TEST(Condition, TextRoundTripsAndDropsUnknownMembers) {
  const std::string inputs[] = {
      R"({"type":"is_gifted","note":"x"})",
      R"({"of":[{"currency":"EUR","value":2.5,"type":"amount_below"},[4,3]],"type":"any"})",
  };
  const std::string written[] = {
      R"({"type":"is_gifted"})",
      R"({"type":"any","of":[{"type":"amount_below","value":2.5,"currency":"EUR"},{"type":"months_at_least","months":3}]})",
  };
  for (int i = 0; i < 2; ++i) {
    const Condition c = read_ok<Condition>(inputs[i]);
    const std::string text = json::write_text(c);
    EXPECT_EQ(text, written[i]);
    EXPECT_EQ(read_ok<Condition>(text), c);
  }
}

}  // namespace
}  // namespace qv::alerts
