// The frame builders: exact envelope text, the common frames' data, and one encoding
// whichever path builds a frame.
#include "qv/engine/frames/frame_builders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "qv/json/frame.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::engine {
namespace {

json::Value parsed(std::string_view text) { return json::parse(text).value(); }

json::Value with(json::Value v, std::string key, json::Value member) {
  v.set(std::move(key), std::move(member));
  return v;
}

alerts::RenderedAlert sample_alert(std::string id) {
  alerts::RenderedAlert a;
  a.alert_id = std::move(id);
  a.kind = "follow";
  a.title = "Rowan followed";
  a.volume = 70;
  a.duration_ms = 5000;
  return a;
}

TEST(FrameEnvelope, ExactText) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    FrameText got;
    const char* text;
  };
  const Case cases[] = {
      {"unnumbered", frame(std::nullopt, "revoked", json::Value(json::Object{})),
       R"({"data":{},"type":"revoked","v":1})"},
      {"numbered", frame(7, "revoked", json::Value(json::Object{})), R"({"data":{},"seq":7,"type":"revoked","v":1})"},
      {"state", frame_state(target::All{}, 42, parsed(R"({"viewers":{}})")).text,
       R"({"data":{"viewers":{}},"seq":42,"type":"state","v":1})"},
      {"no JSON form", frame(std::nullopt, "x", std::optional<json::Value>()), R"({"data":null,"type":"x","v":1})"},
      {"nested keys sorted, NaN null, UTF-8 raw",
       frame(std::numeric_limits<std::uint64_t>::max(), "state",
             with(parsed(R"({"b":{"z":1,"a":"é\u0001"},"a":[2]})"), "n", json::Value(nan))),
       "{\"data\":{\"a\":[2],\"b\":{\"a\":\"é\\u0001\",\"z\":1},\"n\":null},\"seq\":18446744073709551615,"
       "\"type\":\"state\",\"v\":1}"},
      {"resync", frame_resync(0), R"({"data":{"missed":0},"type":"resync","v":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(*c.got, c.text) << c.name;
}

TEST(FrameEnvelope, NumberedOverlayFramesCarryTargetAndNumber) {
  const LiveFrame state = frame_state(target::Overlay{"ov1"}, 9, json::Value(1));
  EXPECT_EQ(state.seq, 9U);
  EXPECT_EQ(state.target, FrameTarget(target::Overlay{"ov1"}));

  const LiveFrame alert = frame_alert(target::Alerts{}, 10, sample_alert("a1"));
  EXPECT_EQ(alert.seq, 10U);
  EXPECT_EQ(alert.target, FrameTarget(target::Alerts{}));
  const json::Value v = parsed(*alert.text);
  EXPECT_EQ(*v.find("type")->as_string(), "alert");
  EXPECT_EQ(*v.find("seq")->as_u64(), 10U);
  EXPECT_EQ(*v.find("data"), json::to_value(sample_alert("a1")));
}

TEST(FrameNotice, LeavesOutAbsentMembersAndSortsNestedOnes) {
  Notice plain;
  plain.level = NoticeLevel::Warn;
  plain.message = "Ünïcode stays raw";

  Notice keyed = plain;
  keyed.key = "update";
  keyed.message = "The update wasn't installed";

  Notice full = keyed;
  full.level = NoticeLevel::Error;
  full.detail = "disk full";
  full.action = NoticeAction{"Retry", "/api/v1/update/install", parsed(R"({"b":1,"a":2})")};

  Notice link = plain;
  link.level = NoticeLevel::Info;
  link.action = NoticeAction{"Open", "https://example.test/", std::nullopt};

  struct Case {
    const Notice* notice;
    const char* text;
  };
  const Case cases[] = {
      {&plain, R"({"data":{"level":"warn","message":"Ünïcode stays raw"},"type":"notice","v":1})"},
      {&keyed,
       R"({"data":{"key":"update","level":"warn","message":"The update wasn't installed"},"type":"notice","v":1})"},
      {&full,
       R"({"data":{"action":{"href":"/api/v1/update/install","label":"Retry","post":{"a":2,"b":1}},"detail":"disk full",)"
       R"("key":"update","level":"error","message":"The update wasn't installed"},"type":"notice","v":1})"},
      {&link,
       R"({"data":{"action":{"href":"https://example.test/","label":"Open"},"level":"info","message":"Ünïcode stays raw"},)"
       R"("type":"notice","v":1})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*frame_notice(*c.notice), c.text);
    EXPECT_EQ(*c.notice->to_frame(), c.text);
  }
}

TEST(FrameQueue, NestsEachAlertBesideItsQueueFields) {
  EXPECT_EQ(*frame_queue(AlertQueueView::of(alerts::AlertQueue{})),
            R"({"data":{"muted":false,"paused":false,"playing":null,"waiting":[]},"type":"queue","v":1})");

  alerts::AlertQueue q;
  q.paused = true;
  q.playing = alerts::Playing{sample_alert("p"), 100, 5100, true};
  // Queue order is kept, not sorted by priority or time.
  q.waiting.push_back(alerts::Waiting{sample_alert("w1"), -3, 50});
  q.waiting.push_back(alerts::Waiting{sample_alert("w2"), 7, 20});

  const json::Value data = *parsed(*frame_queue(AlertQueueView::of(q))).find("data");
  json::Value expected;
  expected.set("muted", false);
  expected.set("paused", true);
  expected.set("playing", with(parsed(R"({"started_at":100})"), "alert", json::to_value(sample_alert("p"))));
  const json::Value w1 =
      with(parsed(R"({"priority":-3,"enqueued_at":50})"), "alert", json::to_value(sample_alert("w1")));
  const json::Value w2 =
      with(parsed(R"({"priority":7,"enqueued_at":20})"), "alert", json::to_value(sample_alert("w2")));
  expected.set("waiting", json::Value(json::Array{w1, w2}));
  EXPECT_EQ(json::write_compact(data), json::write_compact(expected));
}

TEST(FrameSmartModAndEvent, NullsWhereTheRecordHasNone) {
  show::ModSuggestion s;
  s.id = "s1";
  s.confidence = std::numeric_limits<double>::quiet_NaN();
  const json::Value mod = parsed(*frame_smart_mod(s));
  EXPECT_EQ(*mod.find("type")->as_string(), "smart_mod");
  EXPECT_EQ(mod.find("seq"), nullptr);
  const json::Value& data = *mod.find("data");
  EXPECT_TRUE(data.find("confidence")->is_null());
  EXPECT_TRUE(data.find("seconds")->is_null());
  EXPECT_EQ(*data.find("state")->as_string(), "suggested");
  EXPECT_EQ(data.as_object()->size(), 17U);

  Event e;
  e.id = "e1";
  e.seq = 77;
  e.kind = kinds::StreamOffline{};
  const json::Value ev = parsed(*frame_event(std::nullopt, e));
  EXPECT_EQ(ev.find("seq"), nullptr);
  EXPECT_EQ(*ev.find("type")->as_string(), "event");
  EXPECT_TRUE(ev.find("data")->find("channel")->is_null());
  EXPECT_EQ(ev.find("data")->find("raw"), nullptr);
  EXPECT_EQ(*ev.find("data")->find("seq")->as_u64(), 77U);
  EXPECT_EQ(*frame_event(5, e), json::encode_frame(5, "event", event_to_value(e)));
}

TEST(FramePaths, EveryPathGivesByteIdenticalText) {
  const json::Value payload = parsed(R"({"viewers":{"twitch":3},"a":null})");
  const std::string reference = json::encode_frame(12, "state", payload);
  EXPECT_EQ(*frame(12, "state", payload), reference);
  EXPECT_EQ(*encode_live_frame(12, "state", payload), reference);
  EXPECT_EQ(*frame_state(target::All{}, 12, payload).text, reference);
  EXPECT_EQ(*frame_state(target::Music{}, 12, parsed(json::write_compact(payload))).text, reference);

  const alerts::RenderedAlert alert = sample_alert("a9");
  EXPECT_EQ(*frame_alert(target::Alerts{}, 3, alert).text, *encode_live_frame(3, "alert", alert));
  EXPECT_EQ(*frame_alert(target::Alerts{}, 3, alert).text, json::encode_frame(3, "alert", json::to_value(alert)));

  Notice n;
  n.key = "tts-cloud";
  n.message = "Speech is off";
  EXPECT_EQ(*frame_notice(n), *encode_live_frame(std::nullopt, "notice", n));
  EXPECT_EQ(*frame_notice(n), json::encode_frame(std::nullopt, "notice", json::to_value(n)));

  const AlertQueueView view = AlertQueueView::of(alerts::AlertQueue{});
  EXPECT_EQ(*frame_queue(view), *encode_live_frame(std::nullopt, "queue", view));
}

}  // namespace
}  // namespace qv::engine
