#pragma once
// FrameHub: where live frames leave the engine. One sequence counter for every numbered
// frame, the text channel of the live sockets (plus tunnel and desktop shell), the
// LiveFrame channel of the overlay sockets, and the replay ring that lets a reconnecting
// live client catch up. The engine owns one for the life of the process.
// Any thread: publishing never waits; the ring lock is held only for in-memory steps.
//
//   const std::uint64_t seq = hub.next_frame_seq();
//   hub.publish_buffered(seq, frame_event(std::nullopt, event));
//   auto [texts, gap] = hub.frames_since(client_since);
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "qv/engine/frames/frame_text.hpp"
#include "qv/engine/frames/live_frame.hpp"
#include "qv/rt/broadcast.hpp"

namespace qv::engine {

// What a reconnecting client missed: the kept texts newer than its number, in the order
// they entered the ring, and whether newer frames already left the ring.
struct FramesSince {
  std::vector<FrameText> texts;
  bool gap = false;
};

class FrameHub {
 public:
  // Both channels hold this many values; a receiver further behind is told how many it
  // skipped (BroadcastRecvError::lagged).
  static constexpr std::size_t channel_capacity = 1024;
  // Replayable frames kept for reconnecting clients.
  static constexpr std::size_t replay_capacity = 500;

  using TextReceiver = rt::BroadcastReceiver<std::string>;
  using FrameReceiver = rt::BroadcastReceiver<LiveFrame>;

  // Numbers start from the wall clock, so a new run starts above an earlier run's numbers.
  FrameHub();
  // Numbers handed out start right after `seq_start`.
  explicit FrameHub(std::uint64_t seq_start);

  // The counter's start for a wall-clock reading: Unix ms × 1000, 0 before 1970,
  // saturating at the largest u64.
  [[nodiscard]] static std::uint64_t seq_start_at(std::int64_t now_ms);

  // Takes the next sequence number (no lock). Take it before encoding the frame.
  [[nodiscard]] std::uint64_t next_frame_seq();
  // The last number handed out (the start value while none was).
  [[nodiscard]] std::uint64_t current_seq() const;

  // To every overlay socket subscribed now; dropped when none is.
  void publish(LiveFrame frame);
  // To every live-text subscriber now; dropped when none is. Not kept for replay.
  void publish_text(FrameText text);
  // Keeps the frame in the replay ring under `seq`, then sends it like publish_text.
  void publish_buffered(std::uint64_t seq, FrameText text);

  // Every kept text whose number is above `since`, in ring order (numbers may stand out
  // of order there: publishers enter the ring after taking their number).
  [[nodiscard]] FramesSince frames_since(std::uint64_t since) const;

  // Receivers of everything sent from now on, in sending order.
  [[nodiscard]] TextReceiver subscribe_text() const;
  [[nodiscard]] FrameReceiver subscribe() const;

 private:
  struct Kept {
    std::uint64_t seq;
    FrameText text;
  };

  std::atomic<std::uint64_t> next_seq_;
  rt::BroadcastSender<std::string> frame_text_tx_;
  rt::BroadcastSender<LiveFrame> frame_tx_;

  mutable std::mutex replay_mutex_;
  std::deque<Kept> replay_;        // oldest first
  // Highest number that ever left the ring. Starts at the run's start value: every
  // number below it (an earlier run's, or 0) belongs to frames this run can't replay.
  std::uint64_t dropped_max_ = 0;
};

}  // namespace qv::engine
