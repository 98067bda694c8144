#include "qv/engine/frames/frame_builders.hpp"

#include <utility>

#include "qv/json/frame.hpp"

namespace qv::engine {

FrameText frame(std::optional<std::uint64_t> seq, std::string_view type, const json::Value& data) {
  return make_frame_text(json::encode_frame(seq, type, data));
}

FrameText frame(std::optional<std::uint64_t> seq, std::string_view type, const std::optional<json::Value>& data) {
  return make_frame_text(json::encode_frame(seq, type, data));
}

LiveFrame frame_state(FrameTarget target, std::uint64_t seq, const json::Value& payload) {
  return LiveFrame{std::move(target), frame(seq, "state", payload), seq};
}

LiveFrame frame_alert(FrameTarget target, std::uint64_t seq, const alerts::RenderedAlert& alert) {
  return LiveFrame{std::move(target), frame(seq, "alert", alert), seq};
}

FrameText frame_notice(const Notice& notice) { return frame(std::nullopt, "notice", notice); }

FrameText frame_queue(const AlertQueueView& view) { return frame(std::nullopt, "queue", view); }

FrameText frame_smart_mod(const show::ModSuggestion& suggestion) {
  return frame(std::nullopt, "smart_mod", show::mod_suggestion_value(suggestion));
}

FrameText frame_event(std::optional<std::uint64_t> seq, const Event& event) {
  return frame(seq, "event", event_to_value(event));
}

FrameText frame_resync(std::uint64_t missed) {
  json::Value data;
  data.set("missed", json::Value(missed));
  return frame(std::nullopt, "resync", data);
}

FrameText Notice::to_frame() const { return frame_notice(*this); }

AlertQueueView AlertQueueView::of(const alerts::AlertQueue& q) {
  AlertQueueView view;
  view.waiting.reserve(q.waiting.size());
  for (const alerts::Waiting& w : q.waiting) view.waiting.push_back({w.alert, w.priority, w.enqueued_at});
  if (q.playing) view.playing = PlayingAlertView{q.playing->alert, q.playing->started_at};
  view.paused = q.paused;
  view.muted = q.muted;
  return view;
}

}  // namespace qv::engine
