#pragma once
// FrameText: the encoded text of one live frame, built once and shared by every ring,
// channel slot and socket queue that carries it. Immutable; any thread.
#include <memory>
#include <string>

namespace qv::engine {

using FrameText = std::shared_ptr<const std::string>;

[[nodiscard]] inline FrameText make_frame_text(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

}  // namespace qv::engine
