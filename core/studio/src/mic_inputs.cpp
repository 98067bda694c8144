#include "qv/core/studio/mic_inputs.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv::studio {

namespace {

constexpr std::array<std::string_view, 4> kAudioInputKinds{"alsa_input_capture", "pulse_input_capture",
                                                           "wasapi_input_capture", "coreaudio_input_capture"};

bool is_audio_input(std::string_view kind) {
  return std::find(kAudioInputKinds.begin(), kAudioInputKinds.end(), kind) != kAudioInputKinds.end();
}

}  // namespace

std::vector<std::string> pick_mic_inputs(const std::vector<std::string>& candidates,
                                         const std::vector<std::string>& excluded,
                                         const std::vector<ObsInput>& inputs) {
  std::vector<std::string> out;
  for (const std::string& name : candidates) {
    if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
    const bool mic = std::any_of(inputs.begin(), inputs.end(),
                                 [&](const ObsInput& in) { return in.name == name && is_audio_input(in.kind); });
    if (mic) out.push_back(name);
  }
  return out;
}

}  // namespace qv::studio
