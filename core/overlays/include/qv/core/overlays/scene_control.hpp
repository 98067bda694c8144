#pragma once
// Scene control settings (`studio_scenes`): the check a new value passes before it is
// saved, and the scene a moderator names in chat. Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/overlays/check.hpp"
#include "qv/core/show/scenes_config.hpp"

namespace qv::overlays {

using StudioScenes = show::ScenesConfig;

// The first problem as "{member}: {sentence}".
[[nodiscard]] Check check_studio_scenes(const StudioScenes& scenes);

struct ChatSceneChoice {
  enum class Kind : std::uint8_t { Scene, Reply };
  Kind kind = Kind::Reply;
  std::string text;  // Scene: the name as the list has it; Reply: the sentence for chat

  friend bool operator==(const ChatSceneChoice&, const ChatSceneChoice&) = default;
};

// An entry equal to the query ignoring ASCII case, else the one entry that starts with
// it (full lower case), else a sentence: the list, the candidates, or not found.
[[nodiscard]] ChatSceneChoice resolve_chat_scene(const std::vector<std::string>& allowed, std::string_view text);

}  // namespace qv::overlays
