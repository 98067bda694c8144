#pragma once
// The builders of live frames. Every path goes through one envelope encoder, so the
// same input gives byte-identical text: {"data":…,"seq":…,"type":…,"v":1}, compact, every
// object's keys in byte order, `seq` only on numbered frames. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/show/mod_suggestion.hpp"
#include "qv/engine/frames/alert_queue_view.hpp"
#include "qv/engine/frames/frame_target.hpp"
#include "qv/engine/frames/frame_text.hpp"
#include "qv/engine/frames/live_frame.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

// The envelope around a ready value.
[[nodiscard]] FrameText frame(std::optional<std::uint64_t> seq, std::string_view type, const json::Value& data);
// A payload with no JSON form (none) is sent as null.
[[nodiscard]] FrameText frame(std::optional<std::uint64_t> seq, std::string_view type,
                              const std::optional<json::Value>& data);
template <json::Encodable T>
[[nodiscard]] FrameText frame(std::optional<std::uint64_t> seq, std::string_view type, const T& payload) {
  return frame(seq, type, json::to_value(payload));
}

// The same envelope under the name other parts of the program build frames with.
template <class T>
[[nodiscard]] FrameText encode_live_frame(std::optional<std::uint64_t> seq, std::string_view type, const T& data) {
  return frame(seq, type, data);
}

// A numbered "state" frame for the overlays.
[[nodiscard]] LiveFrame frame_state(FrameTarget target, std::uint64_t seq, const json::Value& payload);
// A numbered "alert" frame: the alert that starts playing.
[[nodiscard]] LiveFrame frame_alert(FrameTarget target, std::uint64_t seq, const alerts::RenderedAlert& alert);

[[nodiscard]] FrameText frame_notice(const Notice& notice);
[[nodiscard]] FrameText frame_queue(const AlertQueueView& view);
[[nodiscard]] FrameText frame_smart_mod(const show::ModSuggestion& suggestion);
// Built unnumbered by the event pipeline: the event carries its own `seq` in the data,
// and the frame is kept for replay under that number.
[[nodiscard]] FrameText frame_event(std::optional<std::uint64_t> seq, const Event& event);

// Tells a live client to read its state again; `missed` is how many frames it lost
// (0 when that can't be counted).
[[nodiscard]] FrameText frame_resync(std::uint64_t missed);

}  // namespace qv::engine
