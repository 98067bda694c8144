#pragma once
// What the Studio's encodes ask of the machine. A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "qv/engine/host/machine_load.hpp"

namespace qv::engine {

struct EncodeLoad {
  std::string os;
  std::string stream_encoder;  // after the stream cap
  std::string hardware_key;
  std::optional<std::string> backend;
  std::optional<std::uint32_t> engines;
  std::optional<std::uint32_t> driver_major;  // both present or both absent
  std::optional<std::uint32_t> driver_minor;
  std::uint32_t cores = 0;
  double extra_mpx = 0.0;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> vertical_size;
  std::uint32_t extra_encodes = 0;
  bool recording_shared = false;
  bool vertical_canvas = false;

  friend bool operator==(const EncodeLoad&, const EncodeLoad&) = default;
};

}  // namespace qv::engine
