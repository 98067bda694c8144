#pragma once
// The alert path's neighbours in the program: the session tally and its credits frame,
// the stream labels, and chat speech (stop, wake, the approval list). The rest keeps
// the defaults. Holds the engine weakly; once it is gone every step does nothing.
// Runtime tasks, never under a lock.
#include <boost/asio/awaitable.hpp>

#include "qv/engine/alerts/alert_services.hpp"
#include "qv/engine/engine.hpp"

namespace qv::engine {

class ProgramAlertServices final : public AlertServices {
 public:
  explicit ProgramAlertServices(const Engine& engine) : engine_(engine) {}

  void record_tally(const Event& event) override;
  [[nodiscard]] boost::asio::awaitable<void> labels_on_event(Event event) override;
  [[nodiscard]] boost::asio::awaitable<void> publish_tts_pending() override;
  void stop_chat_tts() override;
  void wake_chat_tts() override;

 private:
  WeakEngine engine_;
};

// Feeds one stored event into the engine's stream labels.
[[nodiscard]] boost::asio::awaitable<void> feed_stream_labels(WeakEngine engine, Event event);

}  // namespace qv::engine
