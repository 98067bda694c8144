// Design documents: the header read in place, `kind` and `content` from the buffer, the
// content records and their variations, and the compact, pretty and value forms.
#include "qv/core/designs/design.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "read_outcome.hpp"

namespace qv::designs {
namespace {

using namespace qv::designs::testing;

const std::string kLook =
    R"({"frame":"plate","layout":"above","media":{"kind":"emblem"},"media_size":120,"title":"{name} followed",)"
    R"("font":{"family":"Inter","source":"bundled","size":48,"weight":800},)"
    R"("colors":{"text":"#fff","highlight":"#ff5aa5","plate":"#111","accent":"#ff5aa5","outline":"#000"},)"
    R"("plate":true,"shadow":"soft","anim":{"in":"pop","out":"fade","text":"wave","in_ms":400,"out_ms":300},)"
    R"("sound":{"builtin":"chime","volume":80},"duration_ms":5000})";

const std::string kHeader = R"("schema":1,"id":"d1","name":"N","tags":{"style":"bold","motion":"smooth"},"origin":{"type":"scratch"})";
const std::string kWidget = R"("kind":"widget","content":{"widget":"chat","w":400,"h":600,"style":{}})";

std::string design(std::string_view members) { return "{" + std::string(members) + "}"; }
std::string with_header(std::string_view members) { return design(kHeader + "," + std::string(members)); }
std::string tagged(std::string_view tags) {
  return design(R"("schema":1,"id":"d","name":"N","tags":)" + std::string(tags) + R"(,"origin":{"type":"scratch"},)" + kWidget);
}
std::string alert(std::string_view content) { return with_header(R"("kind":"alert","content":)" + std::string(content)); }
std::string variation(std::string_view members) {
  return alert(R"({"events":{"follow":{"variations":[)" + std::string(members) + "]}}}");
}

const std::string kEventKeys =
    "one of `follow`, `sub`, `resub`, `gift`, `member`, `bits`, `kicks`, `jewels`, `tip`, `superchat`, `raid`, "
    "`redeem`";

TEST(Design, ReadsTheHeaderAndTheKindAndContentBesideIt) {
  const ReadCase cases[] = {
      {text_message<Design>, with_header(kWidget), "ok"},
      {text_message<Design>, design(R"("content":{"widget":"chat","w":1,"h":1,"style":{}},)" + kHeader + R"(,"kind":"widget")"), "ok"},
      {value_message<Design>, with_header(kWidget), "ok"},
      {content_message<Design>, with_header(kWidget), "ok"},
      {text_message<Design>, with_header(kWidget + R"(,"created_at":0,"updated_at":0,"notes":1,"notes":[{}])"), "ok"},
      {text_message<Design>, with_header(R"("kind":"Alert","content":{})"),
       "unknown variant `Alert`, expected one of `alert`, `theme`, `scene`, `widget`"},
      {text_message<Design>, with_header(R"("kind":"widgets","content":{})"),
       "unknown variant `widgets`, expected one of `alert`, `theme`, `scene`, `widget`"},
      {text_message<Design>, with_header(R"("kind":2,"content":{"key":"k","name":"n","width":1,"height":1,"layers":[]})"), "ok"},
      {value_message<Design>, with_header(R"("kind":3,"content":{"widget":"goal","w":1,"h":1,"style":null})"), "ok"},
      {text_message<Design>, with_header(R"("kind":4,"content":{})"), "invalid value: integer `4`, expected variant index 0 <= i < 4"},
      {text_message<Design>, with_header(R"("kind":-1,"content":{})"), "invalid type: integer `-1`, expected variant identifier"},
      {text_message<Design>, with_header(R"("kind":1.0,"content":{})"), "invalid type: floating point `1.0`, expected variant identifier"},
      {text_message<Design>, with_header(R"("kind":null,"content":{})"), "invalid type: null, expected variant identifier"},
      {text_message<Design>, with_header(R"("kind":{"alert":{}},"content":{"events":{}})"), "ok"},
      {text_message<Design>, with_header(R"("kind":{"alert":null},"content":{"events":{}})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget")"), "missing field `content`"},
      {text_message<Design>, with_header(R"("content":{})"), "missing field `kind`"},
      {text_message<Design>, design(R"("schema":1,"name":"N","origin":{"type":"scratch"})"), "missing field `id`"},
      {text_message<Design>, design(R"("schema":1,"id":"d","name":"N","tags":{"style":"bold","motion":"still"})"), "missing field `origin`"},
      {text_message<Design>, design(R"("schema":1,"id":"d","name":"N","tags":{"style":"bold","motion":"still"},"origin":{"type":"scratch"})"), "missing field `kind`"},
      {text_message<Design>, with_header(kWidget + R"(,"kind":"widget")"), "duplicate field `kind`"},
      {text_message<Design>, with_header(kWidget + R"(,"content":{})"), "duplicate field `content`"},
      {text_message<Design>, with_header(kWidget + R"(,"name":"again")"), "duplicate field `name`"},
      {text_message<Design>, with_header(kWidget) + " x", "trailing characters"},
      {text_message<Design>, with_header(kWidget) + " \n", "ok"},
      {text_message<Design>, "[1,\"d1\",\"N\"]", "invalid type: sequence, expected struct Design"},
      {value_message<Design>, "[]", "invalid type: sequence, expected struct Design"},
      {value_message<Design>, "null", "invalid type: null, expected struct Design"},
      // header values
      {text_message<Design>, design(R"("schema":0,"id":"d","name":"N","tags":["tech","lively"],"origin":["built_in"],)" + kWidget), "ok"},
      {value_message<Design>, with_header(kWidget + R"(,"schema":4294967295)"), "ok"},
      {value_message<Design>, with_header(kWidget + R"(,"schema":7)"), "ok"},
      {value_message<Design>, with_header(kWidget + R"(,"schema":1.0)"), "invalid type: floating point `1.0`, expected u32"},
      {value_message<Design>, with_header(kWidget + R"(,"schema":-1)"), "invalid value: integer `-1`, expected u32"},
      {value_message<Design>, with_header(kWidget + R"(,"schema":4294967296)"), "invalid value: integer `4294967296`, expected u32"},
      {text_message<Design>, with_header(kWidget + R"(,"created_at":-5)"), "ok"},
      {text_message<Design>, with_header(kWidget + R"(,"created_at":null)"), "invalid type: null, expected i64"},
      {text_message<Design>, with_header(kWidget + R"(,"updated_at":5e3)"), "invalid type: floating point `5000.0`, expected i64"},
      {text_message<Design>, with_header(kWidget + R"(,"description":null)"), "invalid type: null, expected a string"},
      {text_message<Design>, with_header(kWidget + R"(,"built_in":null)"), "invalid type: null, expected a boolean"},
      // tags and origin
      {value_message<Design>, with_header(kWidget + R"(,"tags":["cozy","still"])"), "ok"},
      {value_message<Design>, with_header(kWidget + R"(,"tags":["cozy"])"), "invalid length 1, expected struct Tags with 2 elements"},
      {value_message<Design>, with_header(kWidget + R"(,"tags":["cozy","still","x"])"), "invalid length 3, expected fewer elements in array"},
      {value_message<Design>, with_header(kWidget + R"(,"tags":{"style":"bold","note":1})"), "missing field `motion`"},
      {value_message<Design>, with_header(kWidget + R"(,"tags":{"style":"Retro","motion":"still"})"),
       "unknown variant `Retro`, expected one of `minimal`, `bold`, `retro`, `playful`, `tech`, `cozy`"},
      {value_message<Design>, with_header(kWidget + R"(,"tags":{"style":{"bold":null},"motion":"calm"})"),
       "unknown variant `calm`, expected one of `still`, `smooth`, `lively`, `bouncy`"},
      {text_message<Design>, tagged(R"({"style":"bold","style":"tech","motion":"still"})"), "duplicate field `style`"},
      {text_message<Design>, tagged(R"({"motion":"still","style":"bold","motion":"still"})"), "duplicate field `motion`"},
      {text_message<Design>, tagged(R"({"note":1})"), "missing field `style`"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":["duplicate","Molten plate"])"), "ok"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":[])"), "invalid length 0, expected struct Origin with 3 elements"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":{"from":"x"})"), "missing field `type`"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":{"type":"asset-pack"})"),
       "unknown variant `asset-pack`, expected one of `built_in`, `scratch`, `duplicate`, `import`, `asset_pack`"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":{"type":"import","from":5})"), "invalid type: integer `5`, expected a string"},
      {value_message<Design>, with_header(kWidget + R"(,"origin":"x")"), "invalid type: string \"x\", expected struct Origin"},
  };
  expect_outcomes(cases);
}

TEST(Design, ReadsEachContentRecord) {
  const std::string follow_empty = R"({"follow":{"variations":[]}})";
  const ReadCase cases[] = {
      {text_message<Design>, alert(R"({"events":{}})"), "ok"},
      {text_message<Design>, alert(R"({"events":)" + follow_empty + R"(,"platform_events":{"kick":)" + follow_empty + "}}"), "ok"},
      {text_message<Design>, alert(R"({"events":{"Follow":{"variations":[]}}})"), "unknown variant `Follow`, expected " + kEventKeys},
      {text_message<Design>, alert(R"({"events":{"cheer":{"variations":[]}}})"), "unknown variant `cheer`, expected " + kEventKeys},
      {text_message<Design>, alert(R"({"events":{},"platform_events":{"x":{}}})"),
       "unknown variant `x`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`"},
      {text_message<Design>, alert(R"({"events":{"tip":{}}})"), "missing field `variations`"},
      {text_message<Design>, alert(R"({"events":{"tip":{"variations":null}}})"), "invalid type: null, expected a sequence"},
      {text_message<Design>, alert(R"({"events":null})"), "invalid type: null, expected a map"},
      {text_message<Design>, alert(R"({"platform_events":{}})"), "missing field `events`"},
      {text_message<Design>, alert(R"({"events":{},"events":{}})"), "duplicate field `events`"},
      {text_message<Design>, alert("[]"), "invalid length 0, expected struct AlertContent with 2 elements"},
      {text_message<Design>, alert(R"({"events":{"tip":[]}})"), "invalid length 0, expected struct EventLooks with 1 element"},
      {text_message<Design>, alert(R"([{},{},{}])"), "invalid length 3, expected 2 elements in sequence"},
      {text_message<Design>, with_header(R"("kind":"theme","content":{"scenes":[]})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"theme","content":{"scenes":[],"alert_design":null})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"theme","content":[[],"builtin.molten-plate"])"), "ok"},
      {text_message<Design>, with_header(R"("kind":"theme","content":{"alert_design":"builtin.molten-plate"})"), "missing field `scenes`"},
      {text_message<Design>, with_header(R"("kind":"theme","content":[])"), "invalid length 0, expected struct ThemeContent with 2 elements"},
      {text_message<Design>, with_header(R"("kind":"theme","content":{"key":"k","name":"n","width":1,"height":1,"layers":[]})"),
       "missing field `scenes`"},
      {text_message<Design>, with_header(R"("kind":"scene","content":{"key":"k","name":"n","width":1,"height":1,"layers":[{"id":"l","kind":{"layer":{}},"x":0,"y":0,"w":1,"h":1}]})"), "ok"},
      {value_message<Design>, with_header(R"("kind":"scene","content":{"key":"k","name":"n","width":1,"height":1,"layers":[{"id":"l","kind":{"layer":{}},"x":0,"y":0,"w":1,"h":1}]})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":640,"h":72,"config":null,"style":null})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":-1,"h":72,"style":{}})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":2147483648,"h":72,"style":{}})"),
       "invalid value: integer `2147483648`, expected i32"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":480.0,"h":72,"style":{}})"),
       "invalid type: floating point `480.0`, expected i32"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"Goal","w":1,"h":1,"style":{}})"),
       "unknown variant `Goal`, expected one of `alerts`, `chat`, `events`, `goal`, `label`, `viewers`, `poll`, `giveaway`, "
       "`end_credits`, `emote_wall`, `chat_highlight`, `counter`, `layer`"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":{"goal":{}},"w":1,"h":1,"style":{}})"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":1,"h":1})"), "missing field `style`"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"w":1,"h":1,"style":{}})"), "missing field `widget`"},
      {value_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","h":1,"style":{}})"), "missing field `w`"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":"goal","w":1,"h":1,"style":{},"w":2})"),
       "duplicate field `w`"},
      {text_message<Design>, with_header(R"("kind":"widget","content":{"widget":null,"w":1,"h":1,"style":{}})"),
       "invalid type: null, expected string or map"},
      {text_message<Design>, with_header(R"("kind":"widget","content":["goal",640,72])"),
       "invalid length 4, expected struct WidgetContent with 5 elements"},
      {text_message<Design>, with_header(R"("kind":"widget","content":["goal",640])"),
       "invalid length 2, expected struct WidgetContent with 5 elements"},
      {text_message<Design>, with_header(R"("kind":"widget","content":["goal",640,72,{},{}])"), "ok"},
      {text_message<Design>, with_header(R"("kind":"widget","content":["goal",640,72,{},{},0])"),
       "invalid length 6, expected 5 elements in sequence"},
      {text_message<Design>, with_header(R"("kind":"widget","content":"x")"), "invalid type: string \"x\", expected struct WidgetContent"},
      // design variations
      {text_message<Design>, variation(R"({"id":"v","name":"V","look":)" + kLook + "}"), "ok"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","condition":null,"priority":-1,"weight":3,"look":)" + kLook + "}"), "ok"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","condition":{"type":"is_gifted"},"priority":2147483647,"look":)" + kLook + "}"), "ok"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","priority":null,"look":)" + kLook + "}"), "invalid type: null, expected i32"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","priority":2.5,"look":)" + kLook + "}"), "invalid type: floating point `2.5`, expected i32"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","priority":2147483648,"look":)" + kLook + "}"),
       "invalid value: integer `2147483648`, expected i32"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","priority":"1","look":)" + kLook + "}"), "invalid type: string \"1\", expected i32"},
      {text_message<Design>, variation(R"({"id":"v","name":"V"})"), "missing field `look`"},
      {text_message<Design>, variation(R"({"name":"V"})"), "missing field `id`"},
      {text_message<Design>, variation(R"({"id":"v","name":"V","look":{}})"), "missing field `frame`"},
      {text_message<Design>, variation(R"(["v","V",null,0,)" + kLook + "]"), "ok"},
      {text_message<Design>, variation(R"(["v","V",null,0])"), "invalid length 4, expected struct DesignVariation with 5 elements"},
      {text_message<Design>, variation(R"(["v","V",null])"), "invalid length 4, expected struct DesignVariation with 5 elements"},
      {text_message<Design>, variation(R"(["v","V"])"), "invalid length 2, expected struct DesignVariation with 5 elements"},
      {text_message<Design>, variation(R"("v")"), "invalid type: string \"v\", expected struct DesignVariation"},
  };
  expect_outcomes(cases);
}

TEST(Design, ReadsDefaultsAndKeepsLaterRepeatsOfAnEventKey) {
  const Design d = read_ok<Design>(with_header(kWidget));
  EXPECT_EQ(d.kind(), DesignKind::Widget);
  EXPECT_EQ(d.description, "");
  EXPECT_FALSE(d.built_in || d.branded || d.vexa);
  EXPECT_EQ(d.created_at, 0);
  const Design vexa = read_ok<Design>(with_header(kWidget + R"(,"vexa":true)"));
  EXPECT_TRUE(vexa.vexa);
  EXPECT_EQ(read_ok<Design>(vexa.serialize()), vexa);
  EXPECT_FALSE(d.origin.from || d.origin.source);
  EXPECT_EQ(std::get<WidgetContent>(d.content).config, json::Value(json::Object{}));
  EXPECT_EQ(read_ok<Design>(design(R"("content":{"widget":"chat","w":400,"h":600,"style":{}},)" + kHeader + R"(,"kind":"widget")")), d);

  const Design twice = read_ok<Design>(alert(
      R"({"events":{"follow":{"variations":[]},"follow":{"variations":[{"id":"v","name":"V","look":)" + kLook + "}]}}}"));
  const auto& events = std::get<AlertContent>(twice.content).events;
  ASSERT_EQ(events.size(), 1u);
  const auto& v = events.at(EventKey::Follow).variations.at(0);
  EXPECT_EQ(v.priority, 0);
  EXPECT_FALSE(v.condition.has_value());
}

TEST(Design, WritesEveryMemberInDeclaredOrder) {
  struct Case {
    std::string input;
    std::string compact;
  };
  const std::string head =
      R"({"schema":1,"id":"d1","name":"N","description":"","tags":{"style":"bold","motion":"smooth"},"vexa":false,"built_in":false,"branded":false,)";
  const Case cases[] = {
      {alert(R"({"events":{}})"),
       head + R"("origin":{"type":"scratch","from":null},"kind":"alert","content":{"events":{}},"created_at":0,"updated_at":0})"},
      {alert(R"({"events":{"tip":{"variations":[]},"follow":{"variations":[]}},"platform_events":{"twitch":{},"kick":{"raid":{"variations":[]}}}})"),
       head + R"("origin":{"type":"scratch","from":null},"kind":"alert","content":{"events":{"follow":{"variations":[]},"tip":{"variations":[]}},"platform_events":{"twitch":{},"kick":{"raid":{"variations":[]}}}},"created_at":0,"updated_at":0})"},
      {design(R"("created_at":-5,"updated_at":9,"kind":"theme","content":{"scenes":[]},"notes":[1],"schema":1,"id":"d1",)"
              R"("name":"N","tags":{"style":"bold","motion":"smooth"},"origin":{"type":"duplicate","from":"Molten plate","source":"x"})"),
       head + R"("origin":{"type":"duplicate","from":"Molten plate","source":"x"},"kind":"theme","content":{"scenes":[],"alert_design":null},"created_at":-5,"updated_at":9})"},
      {with_header(R"("kind":"widget","content":{"widget":"goal","w":640,"h":72,"style":{"variant":"bar","accent":"#f00"},"config":null})"),
       head + R"("origin":{"type":"scratch","from":null},"kind":"widget","content":{"widget":"goal","w":640,"h":72,"config":null,"style":{"accent":"#f00","variant":"bar"}},"created_at":0,"updated_at":0})"},
  };
  for (const Case& c : cases) {
    const Design d = read_ok<Design>(c.input);
    EXPECT_EQ(d.serialize(), c.compact) << c.input;
    EXPECT_EQ(read_ok<Design>(d.serialize()), d);
  }
}

TEST(Design, BuildsTheValueTreeWithSortedKeys) {
  const Design d = read_ok<Design>(alert(
      R"({"events":{"tip":{"variations":[]},"follow":{"variations":[{"id":"v","name":"V","priority":-3,"look":)" + kLook +
      R"(}]},"bits":{"variations":[]}}})"));
  const std::string text = json::write_compact(d.to_value());
  EXPECT_EQ(text.substr(0, 105),
            R"({"branded":false,"built_in":false,"content":{"events":{"bits":{"variations":[]},"follow":{"variations":[{)");
  EXPECT_NE(text.find(R"("condition":null,"id":"v","look":{"anim":)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("name":"V","priority":-3}]},"tip":{"variations":[]}}},"created_at":0,"description":"",)"
                      R"("id":"d1","kind":"alert","name":"N","origin":{"from":null,"type":"scratch"},"schema":1,)"
                      R"("tags":{"motion":"smooth","style":"bold"},"updated_at":0,"vexa":false})"),
            std::string::npos)
      << text;

  const auto& events = std::get<AlertContent>(d.content).events;
  std::string compact;
  serialize_event_looks_map(events, compact);
  EXPECT_EQ(compact.substr(0, 10), R"({"follow":)");
  EXPECT_NE(compact.find(R"(]},"bits":{"variations":[]},"tip":{"variations":[]}})"), std::string::npos);
  EXPECT_EQ(json::write_compact(event_looks_map_to_value({})), "{}");
  EXPECT_EQ(json::write_compact(event_key_to_value(EventKey::Superchat)), R"("superchat")");
}

TEST(Design, ReadsAListOfDesigns) {
  const std::string two = "[" + with_header(kWidget) + "," + alert(R"({"events":{}})") + "]";
  const auto list = read_ok<std::vector<Design>>(two);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].kind(), DesignKind::Alert);
  EXPECT_EQ(text_message<std::vector<Design>>("[" + with_header(kWidget) + ",{}]"), "missing field `schema`");
}

TEST(Design, ReadsContentForAKnownKind) {
  const auto scene = json::parse_content(R"({"key":"k","name":"n","width":1,"height":1,"layers":[]})");
  ASSERT_TRUE(scene);
  EXPECT_EQ(kind_of(*read_design_content(DesignKind::Scene, *scene)), DesignKind::Scene);
  EXPECT_EQ(read_design_content(DesignKind::Theme, *scene).error().message, "missing field `scenes`");
}

TEST(Design, ReadsAnOptionalDesignFromAValue) {
  EXPECT_FALSE(Design::optional_from_value(json::Value())->has_value());
  EXPECT_TRUE(Design::optional_from_value(*json::parse(with_header(kWidget)))->has_value());
  EXPECT_EQ(Design::optional_from_value(json::Value(json::Array{})).error().message,
            "invalid type: sequence, expected struct Design");
}

TEST(Design, ErrorsFromTextCarryPositionAndPath) {
  auto r = Design::from_json_text(design(R"("schema":1,"tags":{"style":"x","motion":"still"},)" + kWidget));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text_with_path(),
            "tags.style: unknown variant `x`, expected one of `minimal`, `bold`, `retro`, `playful`, `tech`, `cozy` at line 1 "
            "column 31");
  auto missing = Design::from_json_bytes(with_header(R"("kind":"widget")"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text_with_path(), "missing field `content` at line 1 column 119");
}

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Design, WritesThePrettyDesignFileEntry) {
  const std::string text = fixture("design_alert.json");
  auto d = Design::from_json_bytes(text);
  ASSERT_TRUE(d) << d.error().text_with_path();
  EXPECT_EQ(d->write_pretty(), text);

  // The list writer fills a list its caller opened, at the caller's depth.
  const auto& variations = std::get<AlertContent>(d->content).events.at(EventKey::Follow).variations;
  std::string out;
  json::Writer w(out, {.layout = json::Layout::Pretty});
  w.begin_array();
  write_design_variations_pretty(w, variations);
  w.end_array();
  EXPECT_EQ(out, json::write_text(variations, {.layout = json::Layout::Pretty}));
}

}  // namespace
}  // namespace qv::designs

namespace qv::designs {
namespace {

TEST(Design, ValueTreeKeepsNullsAndLeavesOutEmptyPlatformLooks) {
  struct Case {
    std::string input;
    std::string content;
  } cases[] = {
      {with_header(R"("kind":"widget","content":{"widget":"goal","w":640,"h":72,"style":null})"),
       R"({"config":{},"h":72,"style":null,"w":640,"widget":"goal"})"},
      {with_header(R"("kind":"theme","content":{"scenes":[]})"), R"({"alert_design":null,"scenes":[]})"},
      {alert(R"({"events":{}})"), R"({"events":{}})"},
      {alert(R"({"events":{},"platform_events":{"kick":{}}})"), R"({"events":{},"platform_events":{"kick":{}}})"},
  };
  for (const Case& c : cases) {
    const json::Value v = design_to_value(read_ok<Design>(c.input));
    EXPECT_EQ(json::write_compact(*v.find("content")), c.content) << c.input;
    EXPECT_EQ(*v.find("description"), json::Value(""));
    EXPECT_EQ(json::write_compact(*v.find("origin")), R"({"from":null,"type":"scratch"})");
  }
}

}  // namespace
}  // namespace qv::designs
