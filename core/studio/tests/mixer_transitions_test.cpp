// Mixer channels and named transitions as written values; scene transitions as read
// from the stored list and from request text.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/mixer_channel.hpp"
#include "qv/core/studio/transitions.hpp"
#include "qv/json/parse.hpp"

namespace qv::studio {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;
using qv::testkit::value_text;

TEST(MixerChannel, WritesEveryMemberSorted) {
  MixerChannel mic{.name = "Mic", .kind = "pulse_input_capture"};
  mic.monitor = MonitorKind::MeAndStream;
  mic.tracks = {1, 3};
  mic.balance = std::numeric_limits<float>::infinity();
  mic.sync_ms = -20;
  MixerChannel desktop{.name = "Desktop", .kind = "pulse_output_capture", .channel = 2};
  desktop.global_main = true;
  EXPECT_EQ(value_text(mic),
            R"({"active":false,"balance":null,"channel":null,"global_main":false,"global_vertical":false,)"
            R"("kind":"pulse_input_capture","mic":false,"monitor":"me_and_stream","mono":false,"muted":false,)"
            R"("name":"Mic","push_to_mute":false,"push_to_mute_ms":0,"push_to_talk":false,"push_to_talk_ms":0,)"
            R"("shown":true,"sync_ms":-20,"tracks":[1,3],"vertical_linked":false,"volume_db":0.0})");
  EXPECT_NE(value_text(desktop).find(R"("channel":2,)"), std::string::npos);
  EXPECT_NE(value_text(desktop).find(R"("tracks":[])"), std::string::npos);

  mic.global_vertical = true;
  const std::vector<MixerChannel> all{mic, desktop};
  ASSERT_EQ(channels_for_canvas(all, false).size(), 1u);
  EXPECT_EQ(channels_for_canvas(all, false)[0].name, "Desktop");
  ASSERT_EQ(channels_for_canvas(all, true).size(), 1u);
  EXPECT_EQ(channels_for_canvas(all, true)[0].name, "Mic");
}

TEST(NamedTransition, WritesSettingsAsStored) {
  const std::pair<const char*, const char*> cases[] = {
      {"null", R"({"default":true,"kind":"fade_transition","ms":300,"name":"Fade","settings":null})"},
      {R"({"z":1,"a":[true]})",
       R"({"default":true,"kind":"fade_transition","ms":300,"name":"Fade","settings":{"a":[true],"z":1}})"},
  };
  for (const auto& [settings, written] : cases) {
    auto v = json::parse(settings);
    ASSERT_TRUE(v);
    EXPECT_EQ(value_text(NamedTransition{"Fade", "fade_transition", 300, *v, true}), written);
  }
}

TEST(NamedTransition, DurationFallsBackAndIsCapped) {
  struct Case {
    std::optional<std::uint64_t> stored;
    std::optional<std::uint64_t> collection;
    bool current;
    std::uint32_t ms;
  };
  const Case cases[] = {
      {700, 1000, true, 700},        {std::nullopt, 1000, true, 1000}, {std::nullopt, 1000, false, 300},
      {std::nullopt, std::nullopt, true, 300}, {25000, std::nullopt, false, 20000},
      {std::nullopt, 1ULL << 40, true, 20000}, {0, 1000, true, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(named_transition_ms(c.stored, c.collection, c.current), c.ms);
}

TEST(SceneTransition, ReadsFromValuesAndText) {
  const std::pair<const char*, const char*> values[] = {
      {R"({"kind":"cut_transition","ms":0})", "ok"},
      {R"({"kind":"fade","ms":300,"name":"x"})", "ok"},
      {R"(["fade",500])", "ok"},
      {"{}", "missing field `kind`"},
      {R"({"kind":"fade"})", "missing field `ms`"},
      {R"({"kind":"fade","ms":300.5})", "invalid type: floating point `300.5`, expected u32"},
      {R"({"kind":"fade","ms":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"kind":3,"ms":1})", "invalid type: integer `3`, expected a string"},
      {R"(["fade"])", "invalid length 1, expected struct SceneTransition with 2 elements"},
      {R"(["fade",1,2])", "invalid length 3, expected fewer elements in array"},
      {"5", "invalid type: integer `5`, expected struct SceneTransition"},
  };
  for (const auto& [input, outcome] : values) EXPECT_EQ(value_outcome<SceneTransition>(input), outcome) << input;

  const std::pair<const char*, const char*> bodies[] = {
      {"[]", "ok"},
      {R"([{"kind":"fade","ms":300},["cut",0]])", "ok"},
      {R"([{"kind":"fade","ms":1,"ms":2}])", "[0]: duplicate field `ms` at line 1 column 27"},
      {R"([{"kind":"fade","ms":300.5}])", "[0].ms: invalid type: floating point `300.5`, expected u32 at line 1 column 26"},
      {R"([["fade",1,2]])", "[0]: trailing characters at line 1 column 12"},
      {"null", "invalid type: null, expected a sequence at line 1 column 4"},
  };
  for (const auto& [input, outcome] : bodies) {
    EXPECT_EQ(text_outcome<std::vector<SceneTransition>>(input), outcome) << input;
  }
  auto array = json::read_text<SceneTransition>(R"(["fade",500])");
  ASSERT_TRUE(array);
  EXPECT_EQ(*array, (SceneTransition{"fade", 500}));
}

}  // namespace
}  // namespace qv::studio
