#pragma once
// Which candidate input names OBS has as microphones (audio input captures).
// Pure; any thread.
#include <string>
#include <vector>

namespace qv::studio {

// One input of OBS's input list, as OBS reports it.
struct ObsInput {
  std::string name;
  std::string kind;
};

// The candidates, in their order (repeats kept), that are not excluded and that some
// input of exactly that name captures as an audio input. Names compare exactly.
[[nodiscard]] std::vector<std::string> pick_mic_inputs(const std::vector<std::string>& candidates,
                                                       const std::vector<std::string>& excluded,
                                                       const std::vector<ObsInput>& inputs);

}  // namespace qv::studio
