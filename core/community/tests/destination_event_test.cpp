// A go-live destination's on/off events as stream health records keep them.
#include <gtest/gtest.h>

#include <vector>

#include "outcome.hpp"
#include "qv/core/golive/stream_health.hpp"

namespace qv::community {
namespace {

using namespace qv::community::testing;

TEST(DestinationEvent, ReadsTheLog) {
  using Log = std::vector<golive::DestinationEvent>;
  const struct {
    std::string text, outcome;
  } cases[] = {
      {"[]", "ok"},
      {R"([{"id":"d1","name":"Twitch","at":-5,"on":true,"platform":"twitch"}])", "ok"},
      {R"([["d1","Twitch",5,false]])", "ok"},
      {R"([{"id":"d1","name":"Twitch"}])", "missing field `at`"},
      {R"([{"id":"d1","name":"Twitch","at":1.5,"on":true}])", "invalid type: floating point `1.5`, expected i64"},
      {R"([{"id":"d1","name":"Twitch","at":9223372036854775808,"on":true}])",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"([{"id":"d1","id":"d1","name":"T","at":1,"on":true}])", "duplicate field `id`"},
      {R"([["d1","Twitch",5]])", "invalid length 3, expected struct DestinationEvent with 4 elements"},
      {R"([null])", "invalid type: null, expected struct DestinationEvent"},
      {"null", "invalid type: null, expected a sequence"},
      {"{}", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_message<Log>(c.text), c.outcome) << c.text;
  EXPECT_EQ(json::read_text<Log>(cases[1].text)->at(0).at, -5);
}

}  // namespace
}  // namespace qv::community
