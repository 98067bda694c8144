#pragma once
// LiveFrame: a numbered frame for the overlay sockets, with its audience. `seq` is the
// same number as the `seq` member inside `text`. Plain value; any thread.
#include <cstdint>

#include "qv/engine/frames/frame_target.hpp"
#include "qv/engine/frames/frame_text.hpp"

namespace qv::engine {

struct LiveFrame {
  FrameTarget target;
  FrameText text;
  std::uint64_t seq = 0;
};

}  // namespace qv::engine
