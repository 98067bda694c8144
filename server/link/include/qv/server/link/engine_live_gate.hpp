#pragma once
// EngineLiveGate: the live socket's sign-in checks over the running server: its session
// store, its per-key limiter and audit gate, the engine's key lookup and audit trail, the
// path scopes and the process-wide revocation channel. Shared by every live socket; any
// runtime thread.
#include <memory>

#include "qv/engine/engine.hpp"
#include "qv/server/auth/auth_layer.hpp"
#include "qv/server/live/live_gate.hpp"

namespace qv::server {

class EngineLiveGate final : public LiveGate {
 public:
  EngineLiveGate(engine::Engine engine, std::shared_ptr<const AuthContext> auth);

  [[nodiscard]] bool is_valid_session_token(std::string_view token) override;
  [[nodiscard]] ApiError session_unauthorized() override;
  [[nodiscard]] bool api_key_peer_allowed(const std::optional<boost::asio::ip::address>& peer) override;
  [[nodiscard]] boost::asio::awaitable<std::optional<LiveKey>> verify_api_key(std::string token) override;
  [[nodiscard]] std::optional<std::uint64_t> rate_limit_hit(std::string_view key_id) override;
  [[nodiscard]] bool rate_limit_audit_gate(std::string_view key_id) override;
  [[nodiscard]] boost::asio::awaitable<void> record_api_key_use(std::string key_id, std::string key_name,
                                                                std::string method, std::string path,
                                                                std::uint16_t status) override;
  [[nodiscard]] bool key_scopes_allow(const std::vector<std::string>& scopes, std::string_view method,
                                      std::string_view path) override;
  [[nodiscard]] rt::BroadcastReceiver<std::string> subscribe_key_revocations() override;

 private:
  engine::Engine engine_;
  std::shared_ptr<const AuthContext> auth_;
};

}  // namespace qv::server
