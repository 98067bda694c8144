#include "qv/server/live/overlay_frames.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "log_target.hpp"
#include "qv/core/alerts/alert_queue_ops.hpp"
#include "qv/core/designs/inbound.hpp"
#include "qv/engine/frames/alert_queue_view.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/log.hpp"
#include "qv/time/wall.hpp"

namespace qv::server {

namespace {

json::Value unbuilt_snapshot() {
  return json::Value(json::Object{{"overlay", json::Value(nullptr)}, {"state", json::Value(json::Object{})}});
}

// A test page shows its real configuration with none of the live feeds.
void blank_live_state(json::Value& data) {
  json::Object* object = data.as_object();
  if (object == nullptr) return;
  json::Value& state = (*object)["state"];
  if (state.as_object() == nullptr) state = json::Value(json::Object{});
  json::Object& s = *state.as_object();
  s["events"] = json::Value(json::Array{});
  s["chat"] = json::Value(json::Array{});
  s["labels"] = json::Value(json::Object{});
  s["credits"] = json::Value(nullptr);
  s["chat_highlight"] = json::Value(nullptr);
}

std::vector<std::string> alert_ids(const alerts::AlertQueue& q) {
  std::vector<std::string> ids;
  if (q.playing) ids.push_back(q.playing->alert.alert_id);
  for (const alerts::Waiting& w : q.waiting) ids.push_back(w.alert.alert_id);
  return ids;
}

alerts::AckPhase to_queue_phase(designs::AckPhase phase) {
  switch (phase) {
    case designs::AckPhase::Started: return alerts::AckPhase::Started;
    case designs::AckPhase::Finished: return alerts::AckPhase::Finished;
    case designs::AckPhase::Failed: return alerts::AckPhase::Failed;
  }
  return alerts::AckPhase::Failed;
}

std::string folded_message(std::size_t n) {
  std::string message = std::to_string(n) + " queued alert";
  if (n != 1) message += "s";
  message += " went to the event list instead.";
  return message;
}

void publish_effects(engine::FrameHub& hub, const alerts::QueueEvents& effects) {
  for (const alerts::QueueEvent& effect : effects) {
    if (const auto* show = std::get_if<alerts::QueueShow>(&effect)) {
      const std::uint64_t seq = hub.next_frame_seq();
      hub.publish(engine::frame_alert(engine::target::Alerts{}, seq, show->alert));
    } else if (const auto* hide = std::get_if<alerts::QueueHide>(&effect)) {
      const std::uint64_t seq = hub.next_frame_seq();
      json::Value data(json::Object{{"alert_id", json::Value(hide->alert_id)}});
      hub.publish(engine::LiveFrame{engine::target::Alerts{}, engine::frame(seq, "alert_hide", data), seq});
    } else if (const auto* folded = std::get_if<alerts::QueueFolded>(&effect)) {
      engine::Notice notice;
      notice.key = "alerts-folded";
      notice.level = engine::NoticeLevel::Info;
      notice.message = folded_message(folded->alert_ids.size());
      hub.publish_text(notice.to_frame());
    }
  }
}

boost::asio::awaitable<void> acknowledge(OverlayHost& host, designs::Ack ack) {
  auto guard = co_await host.alert_queue_lock().lock();
  alerts::AlertQueue& queue = host.alert_queue();
  const alerts::AlertQueue before = queue;
  const std::vector<std::string> ids_before = alert_ids(queue);
  const std::int64_t now = now_ms();
  const alerts::QueueEvents effects = alerts::acknowledge(queue, ack.alert_id, to_queue_phase(ack.phase), now);
  const bool changed = queue != before;
  std::vector<std::string> removed;
  if (changed) {
    const std::vector<std::string> ids_after = alert_ids(queue);
    for (const std::string& id : ids_before) {
      if (std::find(ids_after.begin(), ids_after.end(), id) == ids_after.end()) removed.push_back(id);
    }
    auto saved = co_await host.save_alert_queue(queue);
    if (!saved) log::error(kWsLogTarget, "couldn't save the alert queue", {{"err", saved.error().text()}});
  }
  const engine::AlertQueueView view = engine::AlertQueueView::of(queue);
  guard.unlock();

  engine::FrameHub& hub = host.frames();
  publish_effects(hub, effects);
  if (changed) hub.publish_text(engine::frame_queue(view));
  if (!removed.empty()) {
    co_await host.delete_alert_media(std::move(removed));
  }
}

}  // namespace

boost::asio::awaitable<engine::FrameText> overlay_snapshot_frame(OverlayHost& host, designs::Overlay overlay,
                                                                 bool test) {
  auto built = co_await host.build_overlay_snapshot(std::move(overlay));
  json::Value data;
  if (built) {
    data = std::move(*built);
  } else {
    log::warn(kWsLogTarget, "couldn't build an overlay snapshot", {{"error", built.error().text()}});
    data = unbuilt_snapshot();
  }
  if (test) blank_live_state(data);
  co_return engine::frame(host.frames().current_seq(), "snapshot", data);
}

boost::asio::awaitable<void> handle_overlay_frame(OverlayHost& host, designs::Overlay overlay, std::string text) {
  auto inbound = designs::Inbound::deserialize(text);
  if (!inbound) {
    log::debug(kWsLogTarget, "ignored an unknown overlay frame", {{"overlay", overlay.id}});
    co_return;
  }
  if (const auto* visibility = std::get_if<designs::Visibility>(&inbound->message)) {
    log::debug(kWsLogTarget, "overlay visibility",
               {{"overlay", overlay.id}, {"visible", visibility->visible}});
    co_return;
  }
  // A hello changes nothing: every session starts from its snapshot.
  if (auto* ack = std::get_if<designs::Ack>(&inbound->message)) {
    co_await acknowledge(host, std::move(*ack));
  }
}

}  // namespace qv::server
