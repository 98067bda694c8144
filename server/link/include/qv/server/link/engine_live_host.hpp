#pragma once
// EngineLiveHost: what a live socket reads of the running engine: its frame hub, the
// alert queue's view under the engine's queue lock, and the key scopes' frame filter.
// The status body and the auto-configuration status belong to features outside the
// engine core, so they come in as hooks. Shared by every live socket; any runtime thread.
#include <functional>
#include <optional>

#include "qv/engine/engine.hpp"
#include "qv/json/value.hpp"
#include "qv/server/live/live_host.hpp"

namespace qv::server {

struct LiveStatusHooks {
  // The body of GET /status; an empty object when unset.
  std::function<json::Value()> status_json;
  // The auto-configuration status while one is not idle; none when unset.
  std::function<std::optional<json::Value>()> auto_config_status;
};

class EngineLiveHost final : public LiveHost {
 public:
  EngineLiveHost(engine::Engine engine, LiveStatusHooks hooks);

  [[nodiscard]] engine::FrameHub& frames() override;
  [[nodiscard]] json::Value status_json() override;
  [[nodiscard]] boost::asio::awaitable<engine::AlertQueueView> lock_dispatcher() override;
  [[nodiscard]] std::optional<json::Value> auto_config_status() override;
  [[nodiscard]] bool frame_visible_to_scopes(const std::vector<std::string>& scopes,
                                             std::string_view frame_text) override;

 private:
  engine::Engine engine_;
  LiveStatusHooks hooks_;
};

}  // namespace qv::server
