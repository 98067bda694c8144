#pragma once
// The privacy of the YouTube broadcasts the program creates. Plain values; any thread.
#include <cstdint>
#include <string_view>

namespace qv::engine {

enum class BroadcastPrivacy : std::uint8_t { Private = 0, Unlisted = 1, Public = 2 };

// From the app setting `youtube_privacy`: exactly "private" or "public", anything else
// (other letter case included) is Unlisted.
[[nodiscard]] BroadcastPrivacy broadcast_privacy(std::string_view youtube_privacy);

}  // namespace qv::engine
