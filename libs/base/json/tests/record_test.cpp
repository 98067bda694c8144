// Records, names, tagged unions and the frame envelope: reading from text, value trees
// and buffered content, every error text, paths, and the writing rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qv/json/frame.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace demo {

enum class Platform { Twitch, Youtube, Kick, Facebook, Tips, Quorvel };
QV_JSON_ENUM(Platform, "twitch", "youtube", "kick", "facebook", "tips", "quorvel")

enum class ChatRole { Everyone, Subs, Vips, Mods };
constexpr auto json_enum(ChatRole*) {
  using enum ChatRole;
  return qv::json::enum_entries<ChatRole>({{"everyone", Everyone},
                                           {"subs", Subs},
                                           {"subscriber", Subs, true},
                                           {"subscribers", Subs, true},
                                           {"vip", Vips, true},
                                           {"vips", Vips},
                                           {"mod", Mods, true},
                                           {"moderator", Mods, true},
                                           {"moderators", Mods, true},
                                           {"mods", Mods}});
}

enum class Only { One };
QV_JSON_ENUM(Only, "one")

enum class Pair { Left, Right };
QV_JSON_ENUM(Pair, "left", "right")

enum class GoalKind { Follows, Subs, Tips, Bits, Custom };
QV_JSON_ENUM(GoalKind, "follows", "subs", "tips", "bits", "custom")

struct GoalView {
  std::string id;
  std::string title;
  GoalKind kind{};
  double target = 0;
  double current = 0;
  std::optional<std::string> currency;
  std::int64_t starts_at = 0;
  std::optional<std::int64_t> ends_at;
  bool operator==(const GoalView&) const = default;
};
QV_JSON_RECORD(GoalView,
               field("id", &Self::id, defaulted),
               field("title", &Self::title),
               field("kind", &Self::kind),
               field("target", &Self::target),
               field("current", &Self::current, defaulted),
               field("currency", &Self::currency, defaulted),
               field("starts_at", &Self::starts_at, defaulted),
               field("ends_at", &Self::ends_at, defaulted))

struct CutBox {
  double x = 0;
  double y = 0;
  float w = 0;
  std::uint16_t h = 0;
  bool operator==(const CutBox&) const = default;
};
QV_JSON_RECORD(CutBox, field("x", &Self::x), field("y", &Self::y), field("w", &Self::w), field("h", &Self::h))

struct Rules {
  std::uint8_t slow_pct = 0;
  std::uint32_t trouble_s = 0;
  bool operator==(const Rules&) const = default;
};
QV_JSON_RECORD(Rules, field("slow_pct", &Self::slow_pct), field("trouble_s", &Self::trouble_s, defaults_to(10)))

struct Advanced {
  Rules rules;
  std::vector<CutBox> boxes;
  std::map<std::string, Rules> per;
  std::map<Platform, std::uint32_t> counts;
  std::optional<std::string> note;
  std::optional<std::string> hidden;
  bool flag = false;
  std::uint32_t port = 7;
  qv::json::Value style;
  std::vector<ChatRole> roles;
  bool operator==(const Advanced&) const = default;
};
QV_JSON_RECORD(Advanced,
               field("rules", &Self::rules),
               field("boxes", &Self::boxes, defaulted),
               field("per", &Self::per, defaulted),
               field("counts", &Self::counts, defaulted),
               field("note", &Self::note),
               field("hidden", &Self::hidden, omit_if_none),
               field("flag", &Self::flag, defaulted, omit_if_false),
               field("port", &Self::port, defaulted, omit_if_default),
               field("style", &Self::style, defaulted, omit_if_default),
               field("roles", &Self::roles, defaulted, omit_if_empty))

struct AmountAtLeast {
  double amount = 0;
  std::optional<std::string> currency;
  bool operator==(const AmountAtLeast&) const = default;
};
QV_JSON_RECORD_NAMED(AmountAtLeast, "Condition::AmountAtLeast", field("amount", &Self::amount),
                     field("currency", &Self::currency))
struct Always {
  bool operator==(const Always&) const = default;
};
QV_JSON_RECORD_NAMED(Always, "Condition::Always")
struct RoleIs {
  ChatRole role{};
  bool operator==(const RoleIs&) const = default;
};
QV_JSON_RECORD_NAMED(RoleIs, "Condition::Role", field("role", &Self::role))
using Condition = std::variant<AmountAtLeast, Always, RoleIs>;
QV_JSON_TAGGED_NUMERIC(Condition, "Condition", "type", "amount_at_least", "always", "role")
using Trigger = std::variant<Always, RoleIs>;
QV_JSON_TAGGED(Trigger, "Trigger", "kind", "always", "role")

struct Plan {
  std::string name;
};
QV_JSON_STRICT_RECORD(Plan, field("name", &Self::name))
struct Command {
  std::string name;
  ChatRole roles{};
};
QV_JSON_RECORD(Command, field("name", &Self::name), field("roles", &Self::roles, also_read_as("access")))
struct Nothing {};
QV_JSON_STRICT_RECORD(Nothing)
struct Single {
  std::uint32_t n = 0;
};
QV_JSON_RECORD(Single, field("n", &Self::n))

struct Sparse {
  std::optional<std::string> a;
  bool b = false;
  std::vector<int> c;
  std::int32_t d = -3;
  std::unordered_map<std::string, std::int64_t> e;
};
QV_JSON_RECORD(Sparse,
               field("a", &Self::a, omit_if_none),
               field("b", &Self::b, defaulted, omit_if_false),
               field("c", &Self::c, defaulted, omit_if_empty),
               field("d", &Self::d, defaulted),
               field("e", &Self::e, defaulted, omit_if_empty))

using Amount = std::variant<qv::json::Unit, std::string, Single>;
QV_JSON_EXTERNAL(Amount, "dollars", "other", "box")

using Inbound = std::variant<Single, qv::json::Unit>;
QV_JSON_ADJACENT(Inbound, "Inbound", "op", "d", "hello", "ping")

}  // namespace demo

namespace qv::json {
namespace {

using namespace demo;

char letter(Category c) { return c == Category::Data ? 'D' : c == Category::Syntax ? 'S' : 'E'; }

// "ok", or the category letter and the error text with its path.
template <class T>
std::string from_text(std::string_view text) {
  auto r = read_text<T>(text);
  if (r) return "ok";
  return std::string(1, letter(r.error().category)) + " " + r.error().text_with_path();
}
template <class T>
std::string from_value(std::string_view text) {
  auto v = parse(text);
  if (!v) return "parse: " + v.error().text();
  auto r = read_value<T>(*v);
  return r ? "ok" : r.error().text_with_path();
}
template <class T>
std::string from_content(std::string_view text) {
  auto c = parse_content(text);
  if (!c) return "parse: " + c.error().text();
  auto r = read_content<T>(*c);
  return r ? "ok" : r.error().text_with_path();
}

struct Case {
  std::string (*read)(std::string_view);
  std::string input;
  std::string outcome;
};

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonRecord, ReadsFromTextWithWordsPositionsAndPaths) {
  const std::string kinds = "`follows`, `subs`, `tips`, `bits`, `custom`";
  const std::string roles =
      "one of `everyone`, `subs`, `subscriber`, `subscribers`, `vip`, `vips`, `mod`, `moderator`, "
      "`moderators`, `mods`";
  const Case cases[] = {
      // object form
      {from_text<GoalView>, R"({"title":"Subs","kind":"subs"})", "D missing field `target` at line 1 column 30"},
      {from_text<GoalView>, "{}", "D missing field `title` at line 1 column 2"},
      {from_text<GoalView>, R"({"title":"a","kind":"subs","target":1})", "ok"},
      {from_text<GoalView>, R"({"Title":"a","title":"a","kind":"subs","target":1,"Title":[1,{}]})", "ok"},
      {from_text<GoalView>, R"({"title":"a","title":"a","kind":"subs","target":1})",
       "D duplicate field `title` at line 1 column 20"},
      {from_text<GoalView>, R"({"ends_at":null,"ends_at":null,"title":"a"})", "D duplicate field `ends_at` at line 1 column 25"},
      {from_text<GoalView>, R"({"title":"a","kind":"Subs","target":1})",
       "D kind: unknown variant `Subs`, expected one of " + kinds + " at line 1 column 26"},
      {from_text<GoalView>, R"({"title":"a","kind":{"tips":null},"target":1})", "ok"},
      {from_text<GoalView>, R"({"title":"a","kind":{"tips":null,"bits":null},"target":1})", "S kind: expected value at line 1 column 32"},
      {from_text<GoalView>, R"({"title":"a","kind":{},"target":1})", "S kind: expected value at line 1 column 22"},
      {from_text<GoalView>, R"({"title":"a","kind":{5:null}})", "S kind: key must be a string at line 1 column 22"},
      {from_text<GoalView>, R"({"title":"a","kind":{)", "E kind: EOF while parsing an object at line 1 column 21"},
      {from_text<GoalView>, R"({"title":"a","kind":{"tips":1}})", "D kind.tips: invalid type: integer `1`, expected unit at line 1 column 29"},
      {from_text<GoalView>, R"({"title":"a","kind":1})", "S kind: expected value at line 1 column 21"},
      {from_text<GoalView>, R"({"title":"a","kind":null})", "S kind: expected value at line 1 column 21"},
      {from_text<GoalView>, R"({"title":"a","kind":["subs"]})", "S kind: expected value at line 1 column 21"},
      {from_text<GoalView>, R"({"title":"a","kind":"subs","target":"5"})",
       "D target: invalid type: string \"5\", expected f64 at line 1 column 39"},
      {from_text<GoalView>, R"({"title":"a","kind":"subs","target":1,"current":null})",
       "D current: invalid type: null, expected f64 at line 1 column 52"},
      {from_text<GoalView>, R"({"title":"a","kind":"subs","target":1,"ends_at":null,"currency":null})", "ok"},
      {from_text<GoalView>, R"({"title":5})", "D title: invalid type: integer `5`, expected a string at line 1 column 10"},
      {from_text<GoalView>, R"({"title":true})", "D title: invalid type: boolean `true`, expected a string at line 1 column 13"},
      {from_text<GoalView>, R"({"title":"a\"\n\u00e9","kind":"subs","target":1})", "ok"},
      {from_text<GoalView>, R"({"starts_at":"a\"\n\u0001"})",
       "D starts_at: invalid type: string \"a\\\"\\n\\u{1}\", expected i64 at line 1 column 26"},
      {from_text<GoalView>, R"({"starts_at":5.0})", "D starts_at: invalid type: floating point `5.0`, expected i64 at line 1 column 16"},
      {from_text<GoalView>, R"({"starts_at":1e1})", "D starts_at: invalid type: floating point `10.0`, expected i64 at line 1 column 16"},
      {from_text<GoalView>, R"({"starts_at":-0})", "D starts_at: invalid type: floating point `-0.0`, expected i64 at line 1 column 15"},
      {from_text<GoalView>, R"({"starts_at":9223372036854775808})",
       "D starts_at: invalid value: integer `9223372036854775808`, expected i64 at line 1 column 32"},
      {from_text<GoalView>, R"({"starts_at":[1]})", "D starts_at: invalid type: sequence, expected i64 at line 1 column 14"},
      {from_text<GoalView>, R"({"starts_at":{}})", "D starts_at: invalid type: map, expected i64 at line 1 column 14"},
      {from_text<GoalView>, R"("x")", "D invalid type: string \"x\", expected struct GoalView at line 1 column 3"},
      {from_text<GoalView>, "null", "D invalid type: null, expected struct GoalView at line 1 column 4"},
      {from_text<GoalView>, R"({"title":"a",})", "S trailing comma at line 1 column 14"},
      {from_text<GoalView>, R"({"title":"a","kind":"subs","target":1} x)", "S trailing characters at line 1 column 40"},
      {from_text<GoalView>, R"({"title":"a"} x)", "D missing field `kind` at line 1 column 13"},
      {from_text<GoalView>, R"({"title":"a")", "E EOF while parsing an object at line 1 column 12"},
      {from_text<GoalView>, R"({"x":[1,],"title":"a"})", "S trailing comma at line 1 column 9"},
      // array form
      {from_text<GoalView>, R"(["id","t","subs",5])", "ok"},
      {from_text<GoalView>, R"(["id","t","subs"])", "D invalid length 3, expected struct GoalView with 8 elements at line 1 column 17"},
      {from_text<GoalView>, "[]", "D invalid length 1, expected struct GoalView with 8 elements at line 1 column 2"},
      {from_text<GoalView>, R"(["id","t","subs",5,0,null,0,null])", "ok"},
      {from_text<GoalView>, R"(["id","t","subs",5,0,null,0,null,1])", "S trailing characters at line 1 column 34"},
      {from_text<GoalView>, R"(["id","t","subs",5,0,null,0,null,])", "S trailing comma at line 1 column 34"},
      {from_text<GoalView>, R"(["id",1])", "D [1]: invalid type: integer `1`, expected a string at line 1 column 7"},
      {from_text<CutBox>, R"([1,2,3])", "D invalid length 3, expected struct CutBox with 4 elements at line 1 column 7"},
      {from_text<Single>, R"([])", "D invalid length 0, expected struct Single with 1 element at line 1 column 2"},
      // integers of each width
      {from_text<Advanced>, R"({"rules":{"slow_pct":255}})", "ok"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":300}})",
       "D rules.slow_pct: invalid value: integer `300`, expected u8 at line 1 column 24"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":-1}})",
       "D rules.slow_pct: invalid value: integer `-1`, expected u8 at line 1 column 23"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1,"trouble_s":4294967296}})",
       "D rules.trouble_s: invalid value: integer `4294967296`, expected u32 at line 1 column 45"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":"x"}})",
       "D rules.slow_pct: invalid type: string \"x\", expected u8 at line 1 column 24"},
      {from_text<Advanced>, R"({"rules":{}})", "D rules: missing field `slow_pct` at line 1 column 11"},
      {from_text<Advanced>, R"({"rules":null})", "D rules: invalid type: null, expected struct Rules at line 1 column 13"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"boxes":[{"x":1,"y":2,"w":3,"h":4},{"x":1}]})",
       "D boxes[1]: missing field `y` at line 1 column 66"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"boxes":[[1,2,3,70000]]})",
       "D boxes[0][3]: invalid value: integer `70000`, expected u16 at line 1 column 45"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"boxes":{}})",
       "D boxes: invalid type: map, expected a sequence at line 1 column 33"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"per":{"a":{"slow_pct":1},"b":{"slow_pct":-1}}})",
       "D per.b.slow_pct: invalid value: integer `-1`, expected u8 at line 1 column 68"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"per":[]})", "D per: invalid type: sequence, expected a map at line 1 column 31"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"counts":{"kick":1,"Twitch":2}})",
       "D counts: unknown variant `Twitch`, expected one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel` at line 1 column 51"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"roles":["mods","boss"]})",
       "D roles[1]: unknown variant `boss`, expected " + roles + " at line 1 column 46"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"flag":"true"})",
       "D flag: invalid type: string \"true\", expected a boolean at line 1 column 37"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"note":null,"hidden":null})", "ok"},
      // nesting: the 128th level fails; skipped values do not count
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"style":)" + nested(126) + "}", "ok"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"style":)" + nested(127) + "}",
       "S style: recursion limit exceeded at line 1 column 159"},
      {from_text<Advanced>, R"({"rules":{"slow_pct":1},"skip":)" + nested(300) + "}", "ok"},
      // a member with a second key
      {from_text<Command>, R"({"name":"a","access":"mod"})", "ok"},
      {from_text<Command>, R"({"name":"a","roles":"mods","access":"mods"})", "D duplicate field `roles` at line 1 column 35"},
      {from_text<Command>, R"({"name":"a"})", "D missing field `roles` at line 1 column 12"},
      // any JSON object
      {from_text<Object>, R"({"b":[1,{"x":null}],"a":2,"a":3})", "ok"},
      {from_text<Object>, "[]", "D invalid type: sequence, expected a map at line 1 column 1"},
      // records that refuse unknown members
      {from_text<Plan>, R"({"name":"a","x":1})", "D unknown field `x`, expected `name` at line 1 column 15"},
      {from_text<Nothing>, R"({"x":1})", "D unknown field `x`, there are no fields at line 1 column 4"},
      {from_text<Nothing>, R"({})", "ok"},
      // tagged unions
      {from_text<Condition>, R"({"amount":5,"type":"amount_at_least"})", "ok"},
      {from_text<Condition>, R"({"type":"always","x":[1]})", "ok"},
      {from_text<Condition>, R"({"amount":5})", "D missing field `type` at line 1 column 12"},
      {from_text<Condition>, R"({"type":"nope"})",
       "D unknown variant `nope`, expected one of `amount_at_least`, `always`, `role` at line 1 column 14"},
      {from_text<Condition>, R"({"type":"always","type":"always"})", "D duplicate field `type` at line 1 column 23"},
      {from_text<Condition>, R"({"type":0})", "D invalid type: integer `0`, expected variant identifier at line 1 column 9"},
      {from_text<Condition>, R"({"type":"amount_at_least"})", "D missing field `amount` at line 1 column 26"},
      {from_text<Condition>, R"({"type":"amount_at_least","amount":1,"amount":2})", "D duplicate field `amount` at line 1 column 48"},
      {from_text<Condition>, R"({"type":"amount_at_least","amount":"1"})",
       "D invalid type: string \"1\", expected f64 at line 1 column 39"},
      {from_text<Condition>, R"(["amount_at_least",5,null])", "ok"},
      {from_text<Condition>, R"(["amount_at_least",5,null,1])",
       "D invalid length 3, expected 2 elements in sequence at line 1 column 28"},
      {from_text<Condition>, R"(["amount_at_least",5])",
       "D invalid length 1, expected struct variant Condition::AmountAtLeast with 2 elements at line 1 column 21"},
      {from_text<Condition>, "[]", "D missing field `type` at line 1 column 2"},
      {from_text<Condition>, "5", "D invalid type: integer `5`, expected internally tagged enum Condition at line 1 column 1"},
      {from_text<Condition>, R"({"type":"role","role":"subscribers"})", "ok"},
      {from_text<Condition>, R"({"type":"role","role":{"mods":{}}})", "ok"},
      {from_text<Condition>, R"({"type":"role","role":1})",
       "D invalid type: integer `1`, expected string or map at line 1 column 24"},
      {from_text<Condition>, R"({"type":"role","role":"x"})", "D unknown variant `x`, expected " + roles + " at line 1 column 26"},
      {from_text<std::vector<Condition>>, R"([{"type":"always"},{"type":"role"}])",
       "D [1]: missing field `role` at line 1 column 34"},
      // names
      {from_text<Pair>, R"("up")", "D unknown variant `up`, expected `left` or `right` at line 1 column 4"},
      {from_text<Only>, R"("two")", "D unknown variant `two`, expected `one` at line 1 column 5"},
      {from_text<std::vector<float>>, R"(["x"])", "D [0]: invalid type: string \"x\", expected f32 at line 1 column 4"},
      {from_text<std::vector<std::int32_t>>, "[-2147483648,-2147483649]",
       "D [1]: invalid value: integer `-2147483649`, expected i32 at line 1 column 24"},
      {from_text<std::vector<std::uint64_t>>, "[18446744073709551615]", "ok"},
      {from_text<std::vector<std::uint64_t>>, "[18446744073709551616]",
       "D [0]: invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 21"},
      {from_text<std::map<std::string, float>>, R"({"a":1e300})", "ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(JsonRecord, ReadsFromValueTreesAndBufferedContent) {
  const Case cases[] = {
      // a value tree keeps the last repeat; buffered content refuses a repeated member
      {from_value<GoalView>, R"({"title":"a","title":"b","kind":"subs","target":1})", "ok"},
      {from_content<GoalView>, R"({"title":"a","title":"b","kind":"subs","target":1})", "duplicate field `title`"},
      {from_value<GoalView>, R"({"title":"a","target":1})", "missing field `kind`"},
      {from_value<GoalView>, R"({"title":"a","kind":"subs","target":1,"starts_at":2.5})",
       "invalid type: floating point `2.5`, expected i64"},
      {from_value<Advanced>, R"({"rules":{"slow_pct":256}})", "invalid value: integer `256`, expected u8"},
      // long array forms
      {from_value<CutBox>, "[1,2,3,4,5]", "invalid length 5, expected fewer elements in array"},
      {from_content<CutBox>, "[1,2,3,4,5]", "invalid length 5, expected 4 elements in sequence"},
      {from_content<Single>, "[1,2]", "invalid length 2, expected 1 element in sequence"},
      {from_value<CutBox>, "[1,2]", "invalid length 2, expected struct CutBox with 4 elements"},
      {from_value<CutBox>, "true", "invalid type: boolean `true`, expected struct CutBox"},
      // names
      {from_value<Pair>, "5", "invalid type: integer `5`, expected string or map"},
      {from_value<Pair>, "null", "invalid type: null, expected string or map"},
      {from_value<Pair>, "{}", "invalid value: map, expected map with a single key"},
      {from_value<Pair>, R"({"left":null,"right":null})", "invalid value: map, expected map with a single key"},
      {from_value<Pair>, R"({"left":null})", "ok"},
      {from_value<Pair>, R"({"left":{}})", "invalid type: map, expected unit"},
      {from_content<Pair>, R"({"left":{}})", "ok"},
      {from_value<Pair>, R"("Left")", "unknown variant `Left`, expected `left` or `right`"},
      // tagged unions: numeric tags only from buffered content, and only where declared
      {from_content<Trigger>, R"({"kind":1})", "invalid type: integer `1`, expected variant identifier"},
      {from_content<Trigger>, R"({"kind":"always"})", "ok"},
      {from_value<Condition>, R"({"type":1})", "invalid type: integer `1`, expected variant identifier"},
      {from_content<Condition>, R"({"type":1})", "ok"},
      {from_content<Condition>, R"({"type":7})", "invalid value: integer `7`, expected variant index 0 <= i < 3"},
      {from_content<Condition>, R"({"type":"always","type":"always"})", "duplicate field `type`"},
      {from_value<Condition>, R"({"amount":1})", "missing field `type`"},
      {from_value<Condition>, R"("always")", "invalid type: string \"always\", expected internally tagged enum Condition"},
      {from_value<Condition>, R"(["amount_at_least",1,null,3])", "invalid length 3, expected 2 elements in sequence"},
      {from_value<Plan>, R"({"name":"a","zz":1})", "unknown field `zz`, expected `name`"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;
}

TEST(JsonRecord, ExternallyAndAdjacentlyTaggedUnions) {
  const Case cases[] = {
      {from_text<Amount>, R"("dollars")", "ok"},
      {from_text<Amount>, R"({"dollars":null})", "ok"},
      {from_text<Amount>, R"({"other":"Robux"})", "ok"},
      {from_text<Amount>, R"({"box":[7]})", "ok"},
      {from_text<Amount>, R"("other")", "D invalid type: unit variant, expected newtype variant at line 1 column 7"},
      {from_text<Amount>, R"("box")", "D invalid type: unit variant, expected struct variant at line 1 column 5"},
      {from_text<Amount>, R"({"other":1})", "D other: invalid type: integer `1`, expected a string at line 1 column 10"},
      {from_text<Amount>, R"({"dollars":1})", "D invalid type: integer `1`, expected unit at line 1 column 12"},
      {from_text<Amount>, R"("euros")", "D unknown variant `euros`, expected one of `dollars`, `other`, `box` at line 1 column 7"},
      {from_text<Amount>, "5", "S expected value at line 1 column 1"},
      {from_text<Amount>, R"({"other":"a","x":1})", "S expected value at line 1 column 12"},
      {from_value<Amount>, "{}", "invalid value: map, expected map with a single key"},
      {from_value<Amount>, "5", "invalid type: integer `5`, expected string or map"},
      {from_value<Amount>, R"("other")", "invalid type: unit variant, expected newtype variant"},
      {from_value<Amount>, R"({"dollars":{}})", "invalid type: map, expected unit"},
      {from_content<Amount>, R"({"dollars":{}})", "ok"},
      {from_value<Amount>, R"({"box":{"n":-1}})", "invalid value: integer `-1`, expected u32"},
      {from_text<Inbound>, R"({"op":"hello","d":{"n":1}})", "ok"},
      {from_text<Inbound>, R"({"d":{"n":1},"x":[],"op":"hello"})", "ok"},
      {from_text<Inbound>, R"({"op":"ping"})", "ok"},
      {from_text<Inbound>, R"({"op":"hello"})", "D missing field `d` at line 1 column 14"},
      {from_text<Inbound>, R"({"d":1})", "D missing field `op` at line 1 column 7"},
      {from_text<Inbound>, R"({"op":"ping","op":"ping"})", "D duplicate field `op` at line 1 column 17"},
      {from_text<Inbound>, R"({"op":"hello","d":{"n":"x"}})",
       "D d.n: invalid type: string \"x\", expected u32 at line 1 column 26"},
      {from_text<Inbound>, R"({"d":{"n":"x"},"op":"hello"})", "D invalid type: string \"x\", expected u32 at line 1 column 28"},
      {from_text<Inbound>, R"(["hello",{"n":1}])", "ok"},
      {from_text<Inbound>, R"(["hello"])", "D invalid length 1, expected adjacently tagged enum Inbound at line 1 column 9"},
      {from_text<Inbound>, R"(["hello",{"n":1},2])", "S trailing characters at line 1 column 18"},
      {from_text<Inbound>, R"(["hello",{"n":1},])", "S trailing comma at line 1 column 18"},
      {from_text<Inbound>, "5", "D invalid type: integer `5`, expected adjacently tagged enum Inbound at line 1 column 1"},
      {from_value<Inbound>, R"({"op":"hello"})", "missing field `d`"},
      {from_value<Inbound>, R"({"op":7})", "invalid type: integer `7`, expected variant identifier"},
      {from_content<Inbound>, R"(["ping",null,1])", "invalid length 3, expected 2 elements in sequence"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;

  EXPECT_EQ(write_text(Amount{Unit{}}), R"("dollars")");
  EXPECT_EQ(write_text(Amount{std::string("Robux")}), R"({"other":"Robux"})");
  EXPECT_EQ(write_compact(to_value(Amount{Single{3}})), R"({"box":{"n":3}})");
  EXPECT_EQ(write_text(Inbound{Single{1}}), R"({"op":"hello","d":{"n":1}})");
  EXPECT_EQ(write_text(Inbound{Unit{}}), R"({"op":"ping"})");
  EXPECT_EQ(write_compact(to_value(Inbound{Single{1}})), R"({"d":{"n":1},"op":"hello"})");
}

TEST(JsonRecord, ReadValuesLandInTheRecord) {
  auto g = read_text<GoalView>(R"({"kind":{"bits":null},"title":"T","target":2,"ends_at":null,"zz":{}})");
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(*g, (GoalView{"", "T", GoalKind::Bits, 2.0, 0.0, std::nullopt, 0, std::nullopt}));

  auto a = read_text<Advanced>(R"([{"slow_pct":3},[],{},{},null,null])");
  ASSERT_TRUE(a.has_value()) << a.error().text();
  EXPECT_EQ(a->rules.trouble_s, 10u);  // explicit default, not the struct's 0
  EXPECT_EQ(a->port, 7u);              // the struct's own default
  // an optional member must stand in the array form unless it has a default
  EXPECT_EQ(read_text<Advanced>("[{\"slow_pct\":3}, [], {}, {}]").error().message,
            "invalid length 4, expected struct Advanced with 10 elements");

  auto r = read_text<Condition>(R"({"role":"moderators","type":"role"})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(std::get<RoleIs>(*r).role, ChatRole::Mods);
  EXPECT_EQ(write_text(*r), R"({"type":"role","role":"mods"})");

  auto f = read_text<CutBox>("[0.1, 2, 29.97, 3]");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->w, 29.97f);
  // beyond the float range an f32 member becomes infinite and is written as null
  struct Case {
    std::string text;
    std::string written;
  };
  const Case floats[] = {{"[0,0,1e300,0]", "null"},
                         {"[0,0,-1e39,0]", "null"},
                         {"[0,0,3.4028235e38,0]", "3.4028235e38"},
                         {"[0,0,3.402823567e38,0]", "3.4028235e38"},
                         {"[0,0,3.40282357e38,0]", "null"},
                         {"[0,0,1e-50,0]", "0.0"}};
  for (const Case& c : floats) {
    auto box = read_text<CutBox>(c.text);
    ASSERT_TRUE(box.has_value()) << c.text;
    EXPECT_EQ(write_text(box->w), c.written) << c.text;
  }
  auto o = read_text<Object>(R"({"b":[1,{"x":null}],"a":2,"a":3})");
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(write_text(*o), R"({"a":3,"b":[1,{"x":null}]})");
}

TEST(JsonRecord, WritesInDeclaredOrderWithOmitRules) {
  Advanced a;
  a.rules = {5, 10};
  a.boxes = {{0.1 + 0.2, 3.0, 29.97f, 1}};
  a.per["b"] = {1, 2};
  a.per["a"] = {3, 4};
  a.counts[Platform::Quorvel] = 1;
  a.counts[Platform::Twitch] = 2;
  a.roles = {ChatRole::Vips};
  EXPECT_EQ(write_text(a),
            R"({"rules":{"slow_pct":5,"trouble_s":10},"boxes":[{"x":0.30000000000000004,"y":3.0,"w":29.97,"h":1}],)"
            R"("per":{"a":{"slow_pct":3,"trouble_s":4},"b":{"slow_pct":1,"trouble_s":2}},)"
            R"("counts":{"twitch":2,"quorvel":1},"note":null,"roles":["vips"]})");
  // the value form sorts keys and widens f32
  EXPECT_EQ(write_compact(to_value(a)),
            R"({"boxes":[{"h":1,"w":29.969999313354492,"x":0.30000000000000004,"y":3.0}],)"
            R"("counts":{"quorvel":1,"twitch":2},"note":null,)"
            R"("per":{"a":{"slow_pct":3,"trouble_s":4},"b":{"slow_pct":1,"trouble_s":2}},)"
            R"("roles":["vips"],"rules":{"slow_pct":5,"trouble_s":10}})");

  a.hidden = "h";
  a.flag = true;
  a.port = 8;
  a.style = Value(Object{{"z", Value(1)}, {"a", Value()}});
  a.roles.clear();
  a.per.clear();
  a.boxes.clear();
  a.counts.clear();
  a.note = "tab\there";
  EXPECT_EQ(write_text(a),
            R"({"rules":{"slow_pct":5,"trouble_s":10},"boxes":[],"per":{},"counts":{},"note":"tab\there",)"
            R"("hidden":"h","flag":true,"port":8,"style":{"a":null,"z":1}})");
  EXPECT_EQ(write_text(a.rules, {.layout = Layout::Pretty}),
            "{\n  \"slow_pct\": 5,\n  \"trouble_s\": 10\n}");
  EXPECT_EQ(write_text(Nothing{}), "{}");
  EXPECT_EQ(write_text(Nothing{}, {.layout = Layout::Pretty}), "{}");
  EXPECT_EQ(write_text(std::vector<std::uint8_t>{1}, {.layout = Layout::Pretty}), "[\n  1\n]");
}

TEST(JsonRecord, OmittedMembersLeaveNoComma) {
  Advanced a;  // everything after `note` is left out
  EXPECT_EQ(write_text(a),
            R"({"rules":{"slow_pct":0,"trouble_s":0},"boxes":[],"per":{},"counts":{},"note":null})");
  struct Case {
    Condition c;
    std::string text;
  };
  const Case cases[] = {
      {Always{}, R"({"type":"always"})"},
      {AmountAtLeast{2.5, std::nullopt}, R"({"type":"amount_at_least","amount":2.5,"currency":null})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_text(c.c), c.text);
    auto back = read_text<Condition>(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.c);
  }
}

TEST(JsonRecord, SparseRecordsAndExponentStyles) {
  Sparse s;
  EXPECT_EQ(write_text(s), R"({"d":-3})");
  EXPECT_EQ(write_text(s, {.layout = Layout::Pretty}), "{\n  \"d\": -3\n}");
  auto back = read_text<Sparse>("{}");  // every member defaulted: {} is the default record
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->d, -3);
  s.e["k"] = 5;
  s.e["k2"] = -1;
  auto hashed = read_text<Sparse>(write_text(s));
  ASSERT_TRUE(hashed.has_value());
  EXPECT_EQ(hashed->e, s.e);
  EXPECT_EQ(read_text<Sparse>(R"({"e":{"x":1,"x":2}})")->e.at("x"), 2);  // a map keeps the later repeat

  const std::vector<double> v = {1e300, 2.5e-7, 1e16, 1e-7, 0.5};
  EXPECT_EQ(write_text(v), "[1e300,2.5e-7,1e16,1e-7,0.5]");
  EXPECT_EQ(write_text(v, {.exponent = ExponentStyle::Signed}), "[1e+300,2.5e-7,1e+16,1e-7,0.5]");
}

TEST(JsonRecord, RoundTripsTextAndValue) {
  const std::string text =
      R"({"rules":{"slow_pct":5,"trouble_s":10},"boxes":[{"x":1e-7,"y":1e16,"w":0.1,"h":65535}],)"
      R"("per":{"é":{"slow_pct":3,"trouble_s":4}},"counts":{"youtube":2,"tips":1},"note":"\u001b/\\",)"
      R"("hidden":"x","flag":true,"style":{"a":[1,-2,3.5,null,true]},"roles":["everyone","mods"]})";
  auto a = read_text<Advanced>(text);
  ASSERT_TRUE(a.has_value()) << a.error().text();
  EXPECT_EQ(write_text(*a), text);
  auto back = read_value<Advanced>(to_value(*a));
  ASSERT_TRUE(back.has_value()) << back.error().text();
  EXPECT_EQ(*back, *a);
  auto buffered = read_content<Advanced>(to_content(to_value(*a)));
  ASSERT_TRUE(buffered.has_value()) << buffered.error().text();
  EXPECT_EQ(*buffered, *a);
  // an optional written as null and one left out read back alike
  EXPECT_EQ(read_text<GoalView>(R"({"title":"a","kind":"subs","target":1,"currency":null})"),
            read_text<GoalView>(R"({"title":"a","kind":"subs","target":1})"));
}

TEST(JsonRecord, PathsOnlyNameReachableLevels) {
  auto e = read_text<std::vector<Condition>>(R"([{"type":"role"}])").error();
  EXPECT_EQ(e.path_text(), "[0]");
  e = read_text<GoalView>(R"({"title":"a","kind":"tips","target":"x"})").error();
  EXPECT_EQ(e.path_text(), "target");
  EXPECT_EQ(e.text_with_path(), "target: invalid type: string \"x\", expected f64 at line 1 column 39");
  e = read_text<GoalView>(R"({"title":"a"})").error();
  EXPECT_EQ(e.path_text(), "");
  Error unnamed;
  unnamed.path = {{PathSegment::Kind::Key, "a", 0}, {PathSegment::Kind::Unknown, {}, 0}, {PathSegment::Kind::Index, {}, 2}};
  EXPECT_EQ(unnamed.path_text(), "a.?[2]");
  unnamed.path = {{PathSegment::Kind::Unknown, {}, 0}};
  EXPECT_EQ(unnamed.path_text(), "");
}

TEST(JsonFrame, EnvelopeIsCompactAndKeySorted) {
  struct Case {
    std::optional<std::uint64_t> seq;
    std::optional<Value> data;
    std::string text;
  };
  Value data;
  data.set("z", Value(1));
  data.set("a", Value("é\n"));
  const Case cases[] = {
      {42, data, R"({"data":{"a":"é\n","z":1},"seq":42,"type":"notice","v":1})"},
      {std::nullopt, data, R"({"data":{"a":"é\n","z":1},"type":"notice","v":1})"},
      {std::nullopt, std::nullopt, R"({"data":null,"type":"notice","v":1})"},
      {18446744073709551615u, Value(std::nan("")), R"({"data":null,"seq":18446744073709551615,"type":"notice","v":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(encode_frame(c.seq, "notice", c.data), c.text);
  EXPECT_EQ(encode_frame(7, "state", CutBox{1, 2, 0.1f, 3}),
            R"({"data":{"h":3,"w":0.10000000149011612,"x":1.0,"y":2.0},"seq":7,"type":"state","v":1})");
}

}  // namespace
}  // namespace qv::json

namespace {
// A member type without ==, held in a list: the record must still compile and write.
struct NoEq {
  int n = 0;
};
QV_JSON_RECORD(NoEq, field("n", &Self::n))
struct HoldsNoEq {
  std::vector<NoEq> items;
  std::optional<NoEq> one;
};
QV_JSON_RECORD(HoldsNoEq, field("items", &Self::items, defaulted), field("one", &Self::one, omit_if_none))
}  // namespace

TEST(JsonRecord, MembersWithoutEqualityStillReadAndWrite) {
  auto r = qv::json::read_text<HoldsNoEq>(R"({"items":[{"n":1}],"one":{"n":2}})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(qv::json::write_text(*r), R"({"items":[{"n":1}],"one":{"n":2}})");
}
