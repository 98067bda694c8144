#pragma once
// What the studio hears and sees, per source: sound meters (SourceLevels) and brightness
// probes of a small snapshot (PictureProbe). Maps keyed by source name, written as
// values: keys in byte order at both levels, an empty map as {}.
// Plain values; any thread.
#include <cstdint>
#include <map>
#include <string>

#include "qv/core/studio/floats.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

// Levels in dBFS, left then right; silence may be minus infinity (written as null).
struct SourceLevels {
  // After the source's filters and volume.
  Floats<2> peak;
  Floats<2> magnitude;
  // As it comes in, before filters and volume.
  Floats<2> input_peak;
  // A noise gate is holding the sound back.
  bool gated = false;
  // Voice detection hears speech.
  bool speech = false;
};
QV_JSON_RECORD(SourceLevels,
    field("peak", &Self::peak),
    field("magnitude", &Self::magnitude),
    field("input_peak", &Self::input_peak),
    field("gated", &Self::gated),
    field("speech", &Self::speech))

// Brightness of a 32 x 18 snapshot of a source.
struct PictureProbe {
  // Mean brightness.
  std::uint8_t luma = 0;
  // How far pixels lie from the mean; 0 for a uniform picture.
  std::uint8_t spread = 0;
  // Fingerprint of the brightness pattern: equal pictures, equal values.
  std::uint64_t sig = 0;
};
QV_JSON_RECORD(PictureProbe,
    field("luma", &Self::luma),
    field("spread", &Self::spread),
    field("sig", &Self::sig))

using LevelsMap = std::map<std::string, SourceLevels>;
using ProbeMap = std::map<std::string, PictureProbe>;

}  // namespace qv::studio
