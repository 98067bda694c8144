// Connection status map, missed-frames window, platform failure lines, plug-in outputs.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "qv/core/diagnostics/connector_info.hpp"
#include "qv/core/diagnostics/missed_recent.hpp"
#include "qv/core/diagnostics/platform_failure_lines.hpp"
#include "qv/core/diagnostics/plugin_outputs.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::diagnostics {
namespace {

TEST(ConnectorMap, EntriesSortedAndNullsKept) {
  ConnectorMap a;
  a["twitch"] = ConnectorInfo{"connected", ConnectorAccount{"Ann", std::nullopt, "ann", std::nullopt}, std::nullopt, 5};
  a["obs"] = ConnectorInfo{"disconnected", std::nullopt, "closed", std::nullopt};
  a["facebook"] = ConnectorInfo{};
  ConnectorMap b;
  b["facebook"] = a["facebook"];
  b["obs"] = a["obs"];
  b["twitch"] = a["twitch"];
  const auto text = json::write_compact(serialize_connectors(a));
  EXPECT_EQ(text,
            R"({"facebook":{"account":null,"detail":null,"last_event_at":null,"state":"off"},)"
            R"("obs":{"account":null,"detail":"closed","last_event_at":null,"state":"disconnected"},)"
            R"("twitch":{"account":{"avatar_url":null,"login":"ann","name":"Ann","url":null},"detail":null,)"
            R"("last_event_at":5,"state":"connected"}})");
  EXPECT_EQ(json::write_compact(serialize_connectors(b)), text);
  EXPECT_EQ(json::write_compact(serialize_connectors({})), "{}");
}

TEST(ConnectorMap, StampClampsAtBothEnds) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t seconds;
    std::uint32_t nanos;
    std::int64_t expected;
  } cases[] = {
      {1, 999'999'999, 1999},
      {1, 999'000'000, 1999},  // within one millisecond: the same stamp
      {-1, 0, 0},
      {kMax / 1000, 999'999'999, kMax},
      {kMax, 0, kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(connector_stamp_ms(c.seconds, c.nanos), c.expected) << c.seconds;
}

TEST(MissedRecent, WrittenSortedWithEveryCount) {
  MissedRecent quiet{3, 0, 0, 0, 0, 0, {0, 0, 0}, false};
  EXPECT_EQ(json::write_compact(json::to_value(quiet)),
            R"({"encode":0,"gpu":0,"per_second":[0,0,0],"render":0,"resize":0,"skipped":0,)"
            R"("upload_trouble":false,"window_s":3})");
  MissedRecent one{1, 1, 2, 3, 4, 5, {7}, true};
  EXPECT_EQ(json::write_compact(json::to_value(one)),
            R"({"encode":3,"gpu":2,"per_second":[7],"render":1,"resize":5,"skipped":4,)"
            R"("upload_trouble":true,"window_s":1})");
}

TEST(PlatformFailureLines, OneLinePerFailure) {
  using settings::PlatformError;
  using settings::PlatformResult;
  auto ok = [](Platform p) {
    PlatformResult r;
    r.platform = p;
    r.ok = true;
    return r;
  };
  auto bad = [](Platform p, std::optional<std::string> message) {
    PlatformResult r;
    r.platform = p;
    if (message) r.error = PlatformError{"invalid", *message, std::nullopt};
    return r;
  };
  struct Case {
    std::vector<PlatformResult> results;
    std::vector<std::string> lines;
  } cases[] = {
      {{ok(Platform::Twitch), bad(Platform::YouTube, "Title too long")}, {"YouTube: Title too long"}},
      {{bad(Platform::Kick, std::nullopt)}, {"Kick: failed"}},
      {{bad(Platform::Facebook, "a"), ok(Platform::Twitch), bad(Platform::Quorvel, "b")},
       {"Facebook: a", "Quorvel: b"}},
      {{ok(Platform::Twitch), ok(Platform::Tips)}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform_failure_lines(c.results), c.lines);
}

TEST(PluginOutputs, ReaderCases) {
  struct Case {
    const char* input;
    std::string expected;  // names joined with ',' or the error
  } cases[] = {
      {R"({})", ""},
      {R"({"outputs":[{"name":"a","extra":1},{}]})", "a,"},
      {R"([[{"name":"a"}]])", "a"},
      {R"([])", ""},
      {R"([[],[]])", "error: invalid length 2, expected fewer elements in array"},
      {R"({"outputs":{}})", "error: invalid type: map, expected a sequence"},
      {R"({"outputs":[{"name":5}]})", "error: invalid type: integer `5`, expected a string"},
      {R"("x")", R"(error: invalid type: string "x", expected struct Outputs)"},
      {R"({"outputs":[7]})", "error: invalid type: integer `7`, expected struct Named"},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.input);
    ASSERT_TRUE(v.has_value()) << c.input;
    auto r = read_plugin_outputs(*v);
    std::string got;
    if (!r) {
      got = "error: " + r.error().text();
    } else {
      for (std::size_t i = 0; i < r->outputs.size(); ++i) got += (i ? "," : "") + r->outputs[i].name;
    }
    EXPECT_EQ(got, c.expected) << c.input;
  }
}

}  // namespace
}  // namespace qv::diagnostics
