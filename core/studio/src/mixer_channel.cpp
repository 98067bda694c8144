#include "qv/core/studio/mixer_channel.hpp"

namespace qv::studio {

std::vector<MixerChannel> channels_for_canvas(const std::vector<MixerChannel>& all, bool vertical) {
  std::vector<MixerChannel> out;
  for (const MixerChannel& c : all) {
    if (vertical ? c.global_vertical : c.global_main) out.push_back(c);
  }
  return out;
}

}  // namespace qv::studio
