#pragma once
// Stream markers: a moment worth finding again, stored, told to every live client at once
// and, while the Studio runs, marked as a chapter of the current recording. Runs on the
// runtime.
#include <boost/asio/awaitable.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr std::size_t kChapterLabelChars = 100;

// Stores the marker (with its offset into the stream when one is live), sends the
// "marker" frame and starts the chapter without waiting for it. Fails only when the
// store does; then nothing is sent and no chapter asked for.
[[nodiscard]] boost::asio::awaitable<Result<studio::StreamMarker, EngineError>> add_marker(
    Engine engine, studio::MarkerKind kind, std::string label, std::optional<Platform> platform, bool clip);

// The label without control characters, cut to 100 characters.
[[nodiscard]] std::string chapter_label(std::string_view label);

// A detached task that adds the chapter to the Studio's recording and logs a failure;
// nothing without a Studio.
void record_chapter(const Engine& engine, std::string label);

}  // namespace qv::engine
