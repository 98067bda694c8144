// Messages from overlay pages: every shape the reader takes and every refusal.
#include "qv/core/designs/inbound.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qv::designs {
namespace {

// "hello 5" / "hello -" / "ack a1 finished" / "visibility false", or the error text.
std::string outcome(std::string_view text) {
  auto r = Inbound::deserialize(text);
  if (!r) return r.error().text();
  struct {
    std::string operator()(const Hello& h) const {
      return "hello " + (h.since_seq ? std::to_string(*h.since_seq) : std::string("-"));
    }
    std::string operator()(const Ack& a) const {
      return "ack " + a.alert_id + " " + std::string(json::enum_of<AckPhase>.name_of(a.phase));
    }
    std::string operator()(const Visibility& v) const { return std::string("visibility ") + (v.visible ? "true" : "false"); }
  } show;
  return std::visit(show, r->message);
}

TEST(Inbound, ReadsEachMessageShape) {
  struct Case {
    std::string text;
    std::string outcome;
  };
  const Case cases[] = {
      {R"({"v":1,"type":"hello","data":{"since_seq":0}})", "hello 0"},
      {R"({"type":"hello","data":{}})", "hello -"},
      {R"({"type":"hello","data":{"since_seq":null}})", "hello -"},
      {R"({"data":{"since_seq":18446744073709551615},"type":"hello"})", "hello 18446744073709551615"},
      {R"({"data":{"visible":false},"type":"visibility"})", "visibility false"},
      {R"({"type":"visibility","data":{"visible":true,"x":[{"y":[]}]}})", "visibility true"},
      {R"({"type":{"ack":null},"data":{"alert_id":"","phase":"failed"}})", "ack  failed"},
      {R"(["ack",{"alert_id":"a1","phase":"finished"}])", "ack a1 finished"},
      {R"( {"type":"ack","data":{"phase":{"started":null},"alert_id":"a"}} )", "ack a started"},
      // refusals
      {R"({"type":"hello"})", "missing field `data` at line 1 column 16"},
      {R"({"data":{}})", "missing field `type` at line 1 column 11"},
      {R"({"type":"ack","type":"ack","data":{}})", "duplicate field `type` at line 1 column 20"},
      {R"({"type":"ack","data":{"alert_id":"a","phase":"started"},"data":{}})",
       "duplicate field `data` at line 1 column 62"},
      {R"({"data":{},"data":{},"type":"hello"})", "duplicate field `data` at line 1 column 17"},
      {R"({"type":"alert_hide","data":{}})",
       "unknown variant `alert_hide`, expected one of `hello`, `ack`, `visibility` at line 1 column 20"},
      {R"({"type":"ack","data":{"alert_id":"a","phase":"Finished"}})",
       "unknown variant `Finished`, expected one of `started`, `finished`, `failed` at line 1 column 55"},
      {R"({"type":"ack","data":{"alert_id":"a"}})", "missing field `phase` at line 1 column 37"},
      {R"({"type":"ack","data":{"alert_id":1,"phase":"failed"}})",
       "invalid type: integer `1`, expected a string at line 1 column 34"},
      {R"({"type":"hello","data":{"since_seq":18446744073709551616}})",
       "invalid type: floating point `18446744073709552000.0`, expected u64 at line 1 column 56"},
      {R"({"type":"hello","data":{"since_seq":-1}})", "invalid value: integer `-1`, expected u64 at line 1 column 38"},
      {R"({"type":"hello","data":{"since_seq":1.0}})",
       "invalid type: floating point `1.0`, expected u64 at line 1 column 39"},
      {R"({"type":"hello","data":{"since_seq":"5"}})",
       "invalid type: string \"5\", expected u64 at line 1 column 39"},
      {R"({"type":"visibility","data":[true]})",
       "invalid type: sequence, expected struct variant Inbound::Visibility at line 1 column 29"},
      {R"({"data":[true],"type":"visibility"})",
       "invalid type: sequence, expected struct variant Inbound::Visibility at line 1 column 35"},
      {R"({"type":"visibility","data":{"visible":"true"}})",
       "invalid type: string \"true\", expected a boolean at line 1 column 45"},
      {R"({"type":"hello","data":[]})", "invalid type: sequence, expected struct variant Inbound::Hello at line 1 column 24"},
      {R"({"data":5,"type":"hello"})", "invalid type: integer `5`, expected struct variant Inbound::Hello at line 1 column 25"},
      {R"({"type":"ack","data":"a1"})", R"(invalid type: string "a1", expected struct variant Inbound::Ack at line 1 column 25)"},
      {R"(["ack",null])", "invalid type: null, expected struct variant Inbound::Ack at line 1 column 11"},
      {R"({"type":"visibility","data":null})",
       "invalid type: null, expected struct variant Inbound::Visibility at line 1 column 32"},
      {R"(["ack"])", "invalid length 1, expected adjacently tagged enum Inbound at line 1 column 7"},
      {R"([])", "invalid length 0, expected adjacently tagged enum Inbound at line 1 column 2"},
      {R"([{"ack":null},{}])", "invalid type: map, expected variant identifier at line 1 column 2"},
      {R"(["hello",{},1])", "trailing characters at line 1 column 13"},
      {R"("hello")", "invalid type: string \"hello\", expected adjacently tagged enum Inbound at line 1 column 7"},
      {R"({"type":"hello","data":{}}{})", "trailing characters at line 1 column 27"},
      {R"({"type":"hello","data":{}} x)", "trailing characters at line 1 column 28"},
      {"", "EOF while parsing a value at line 1 column 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.outcome) << c.text;
}

}  // namespace
}  // namespace qv::designs
