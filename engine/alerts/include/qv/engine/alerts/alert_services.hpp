#pragma once
// AlertServices: what the alert pipeline asks of neighbouring subsystems (session tally
// and credits, stream labels, test designs, speech, chat speech, the approval list). The
// engine implements it; the defaults do nothing, so a subsystem that isn't there yet
// leaves its step out. Methods are called from runtime tasks, never under a lock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "qv/core/designs/design.hpp"
#include "qv/core/events/event.hpp"

namespace qv::engine {

class AlertServices {
 public:
  virtual ~AlertServices() = default;

  // Counts a live event into the session tally; sends the end credits when they changed.
  virtual void record_tally(const Event& event) { (void)event; }
  // Feeds a live event into the stream labels and hype train.
  [[nodiscard]] virtual boost::asio::awaitable<void> labels_on_event(Event event);
  // Takes out the design remembered for a design test under `key`.
  [[nodiscard]] virtual std::optional<designs::Design> take_test_alert_looks(std::string_view key) {
    (void)key;
    return std::nullopt;
  }
  virtual void note_spoken_text(std::string_view text, std::int64_t now_ms) {
    (void)text;
    (void)now_ms;
  }
  // The media id of the spoken text, or none when no audio came out.
  [[nodiscard]] virtual boost::asio::awaitable<std::optional<std::string>> speak_cloud(std::string text);
  // Publishes the waiting-for-approval list as the "tts_pending" frame.
  [[nodiscard]] virtual boost::asio::awaitable<void> publish_tts_pending();
  // Chat speech: cancel what plays and skip what waits (muting), or look again (unmuting).
  virtual void stop_chat_tts() {}
  virtual void wake_chat_tts() {}
};

}  // namespace qv::engine
