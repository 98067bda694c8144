#include "qv/engine/frames/frame_hub.hpp"

#include <algorithm>
#include <limits>

#include "qv/time/wall.hpp"

namespace qv::engine {

namespace {

// A channel made with no lasting receiver: it has subscribers only while a socket is open.
template <class T>
rt::BroadcastSender<T> channel() {
  return rt::broadcast<T>(FrameHub::channel_capacity).first;
}

}  // namespace

FrameHub::FrameHub() : FrameHub(seq_start_at(now_ms())) {}

FrameHub::FrameHub(std::uint64_t seq_start)
    : next_seq_(seq_start),
      frame_text_tx_(channel<std::string>()),
      frame_tx_(channel<LiveFrame>()),
      dropped_max_(seq_start) {}

std::uint64_t FrameHub::seq_start_at(std::int64_t now_ms) {
  if (now_ms <= 0) return 0;
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  const auto ms = static_cast<std::uint64_t>(now_ms);
  if (ms > max / 1000) return max;
  return ms * 1000;
}

std::uint64_t FrameHub::next_frame_seq() { return next_seq_.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint64_t FrameHub::current_seq() const { return next_seq_.load(std::memory_order_relaxed); }

void FrameHub::publish(LiveFrame frame) { (void)frame_tx_.send(std::move(frame)); }

void FrameHub::publish_text(FrameText text) { (void)frame_text_tx_.send(std::move(text)); }

void FrameHub::publish_buffered(std::uint64_t seq, FrameText text) {
  {
    std::lock_guard lock(replay_mutex_);
    replay_.push_back(Kept{seq, text});
    while (replay_.size() > replay_capacity) {
      dropped_max_ = std::max(dropped_max_, replay_.front().seq);
      replay_.pop_front();
    }
  }
  // Sent after the lock is gone, so a busy channel never holds up the ring.
  publish_text(std::move(text));
}

FramesSince FrameHub::frames_since(std::uint64_t since) const {
  FramesSince out;
  std::lock_guard lock(replay_mutex_);
  // Every entry is tested: publishers may have entered out of numeric order.
  for (const Kept& k : replay_) {
    if (k.seq > since) out.texts.push_back(k.text);
  }
  out.gap = dropped_max_ > since;
  return out;
}

FrameHub::TextReceiver FrameHub::subscribe_text() const { return frame_text_tx_.subscribe(); }

FrameHub::FrameReceiver FrameHub::subscribe() const { return frame_tx_.subscribe(); }

}  // namespace qv::engine
