#pragma once
// LiveHost: what a live socket session reads from the engine. Implemented over the
// engine; called from session tasks on the async runtime, so every member may be used
// from any runtime thread at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/frames/alert_queue_view.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/json/value.hpp"

namespace qv::server {

class LiveHost {
 public:
  virtual ~LiveHost() = default;

  // The sequence counter, the replay ring and the live-text channel.
  [[nodiscard]] virtual engine::FrameHub& frames() = 0;
  // The body of GET /status.
  [[nodiscard]] virtual json::Value status_json() = 0;
  // The alert queue's view, taken under the dispatcher's lock.
  [[nodiscard]] virtual boost::asio::awaitable<engine::AlertQueueView> lock_dispatcher() = 0;
  // The studio auto-configuration status while one is not idle; none while idle.
  [[nodiscard]] virtual std::optional<json::Value> auto_config_status() = 0;
  // Whether a key with these scopes may see the frame.
  [[nodiscard]] virtual bool frame_visible_to_scopes(const std::vector<std::string>& scopes,
                                                     std::string_view frame_text) = 0;
};

}  // namespace qv::server
