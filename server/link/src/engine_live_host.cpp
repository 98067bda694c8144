#include "qv/server/link/engine_live_host.hpp"

#include <utility>

#include "qv/server/auth/path_scopes.hpp"
#include "qv/server/link/api_key_services.hpp"

namespace qv::server {

namespace asio = boost::asio;

EngineLiveHost::EngineLiveHost(engine::Engine engine, LiveStatusHooks hooks)
    : engine_(std::move(engine)), hooks_(std::move(hooks)) {}

engine::FrameHub& EngineLiveHost::frames() { return engine_.frames(); }

json::Value EngineLiveHost::status_json() {
  if (hooks_.status_json) return hooks_.status_json();
  return json::Value(json::Object{});
}

asio::awaitable<engine::AlertQueueView> EngineLiveHost::lock_dispatcher() {
  auto queue = co_await engine_.state().alert_queue.lock();
  co_return engine::AlertQueueView::of(*queue);
}

std::optional<json::Value> EngineLiveHost::auto_config_status() {
  if (hooks_.auto_config_status) return hooks_.auto_config_status();
  return std::nullopt;
}

bool EngineLiveHost::frame_visible_to_scopes(const std::vector<std::string>& scopes, std::string_view frame_text) {
  const std::vector<ApiKeyScope> known = scopes_from_names(scopes);
  return ::qv::server::frame_visible_to_scopes(known, frame_text);
}

}  // namespace qv::server
