#include "qv/engine/alerts/alert_services.hpp"

namespace qv::engine {

boost::asio::awaitable<void> AlertServices::labels_on_event(Event event) {
  (void)event;
  co_return;
}

boost::asio::awaitable<std::optional<std::string>> AlertServices::speak_cloud(std::string text) {
  (void)text;
  co_return std::nullopt;
}

boost::asio::awaitable<void> AlertServices::publish_tts_pending() { co_return; }

}  // namespace qv::engine
