#pragma once
// Stream markers: whether an event is a moment worth finding again and what its label
// says, and the three renderings of a stream's markers (video chapters as YouTube reads
// them from a description, CSV, plain text). Pure; any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qv/core/events/event.hpp"
#include "qv/core/show/moments_config.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/result.hpp"

namespace qv::show {

using studio::MarkerKind;
using studio::StreamMarker;

struct Moment {
  std::string label;
  std::optional<std::string> note;  // the viewer's message, cleaned
  bool big = true;                  // false only for a first chatter
  Platform platform = Platform::Twitch;
  MarkerKind kind = MarkerKind::Manual;
  friend bool operator==(const Moment&, const Moment&) = default;
};

// A live event that is a moment, or none. `own_currency` is the streamer's currency;
// `first_message` tells whether this chat message is the viewer's first of the stream.
[[nodiscard]] std::optional<Moment> moment_for_event(const MomentsConfig& config, const Event& event,
                                                     std::string_view own_currency, bool first_message);

// Control characters become spaces, the ends are trimmed, and more than 200 characters
// end in "…" at 200.
[[nodiscard]] std::string clean_marker_text(std::string_view text);

// Chapter lines for a video description, or the message saying why there are too few.
[[nodiscard]] Result<std::string, std::string> build_chapters(std::span<const StreamMarker> markers);
// "m:ss label\n" below an hour, "h:mm:ss label\n" from one.
[[nodiscard]] std::string chapter_line(std::int64_t at_ms, std::string_view label);

[[nodiscard]] std::string markers_csv(std::span<const StreamMarker> markers);
[[nodiscard]] std::string markers_text(std::span<const StreamMarker> markers);

}  // namespace qv::show
