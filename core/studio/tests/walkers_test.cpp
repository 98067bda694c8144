// Settings members safe to copy from an imported overlay, and OBS microphone inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/core/studio/mic_inputs.hpp"
#include "qv/core/studio/safe_settings.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {
namespace {

std::vector<std::string> names_of(const std::vector<std::pair<std::string, json::Value>>& members) {
  std::vector<std::string> out;
  for (const auto& m : members) out.push_back(m.first);
  return out;
}

TEST(SafeSettings, KeepsPlainShortValuesWithHarmlessNames) {
  const std::string at_limit(kMaxSafeStringChars, 'a');
  std::string wide;
  for (std::size_t i = 0; i < kMaxSafeStringChars; ++i) wide += "\xc3\xa9";
  json::Object settings{
      {"ImagePath", json::Value("a.png")}, {"alpha", json::Value(0.5)},      {"b", json::Value(true)},
      {"cURL", json::Value("x")},           {"color", json::Value(-1)},       {"handled", json::Value(1)},
      {"list", json::Value(json::Array{})}, {"long", json::Value(at_limit + "a")},
      {"my_options", json::Value(1)},       {"nothing", json::Value()},       {"obj", json::Value(json::Object{})},
      {"start_input_now", json::Value(false)}, {"text", json::Value(at_limit)}, {"wide", json::Value(wide)},
      {"ShaderCode", json::Value("")},      {"exec_on", json::Value(1)},      {"URIs", json::Value(1)},
  };
  const auto kept = safe_setting_members(settings, {"handled", "Alpha"});
  EXPECT_EQ(names_of(kept), (std::vector<std::string>{"alpha", "b", "color", "text", "wide"}));
  EXPECT_EQ(kept[0].second, json::Value(0.5));
  EXPECT_TRUE(safe_setting_members({}, {}).empty());
}

TEST(MicInputs, PicksAudioInputCapturesByExactName) {
  const std::vector<ObsInput> inputs{
      {"Mic", "pulse_output_capture"}, {"Mic", "pulse_input_capture"}, {"Desktop", "pulse_output_capture"},
      {"Headset", "pulse_input_capture2"}, {"USB", "wasapi_input_capture"}, {"Alsa", "alsa_input_capture"},
      {"Mac", "coreaudio_input_capture"},
  };
  struct Case {
    std::vector<std::string> candidates;
    std::vector<std::string> excluded;
    std::vector<std::string> picked;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"Mic", "Desktop", "Headset", "USB", "Alsa", "Mac", "Nope"}, {}, {"Mic", "USB", "Alsa", "Mac"}},
      {{"Mic", "USB"}, {"USB"}, {"Mic"}},
      {{"mic", "Mic ", "Mic", "Mic"}, {}, {"Mic", "Mic"}},
  };
  for (const Case& c : cases) EXPECT_EQ(pick_mic_inputs(c.candidates, c.excluded, inputs), c.picked);
}

}  // namespace
}  // namespace qv::studio
