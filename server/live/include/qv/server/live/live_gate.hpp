#pragma once
// LiveGate: what admitting a live socket asks of the server's sign-in machinery, and
// `admit_live_socket`, which asks it in the fixed order (token, revocations, key or
// session, `since`). Implemented by the server over its session store, key limiter and
// scope tables; used on the async runtime, one call per request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/address.hpp>

#include "qv/errors/api_error.hpp"
#include "qv/result.hpp"
#include "qv/rt/broadcast.hpp"
#include "qv/server/live/live_principal.hpp"

namespace qv::server {

// A stored API key, as far as the live socket reads it.
struct LiveKey {
  std::string id;
  std::string name;
  std::vector<std::string> scopes;
  std::optional<std::int64_t> expires_at;  // Unix ms
};

class LiveGate {
 public:
  virtual ~LiveGate() = default;

  [[nodiscard]] virtual bool is_valid_session_token(std::string_view token) = 0;
  // The 401 of a request without a valid session.
  [[nodiscard]] virtual ApiError session_unauthorized() = 0;
  // Whether API keys are honoured from this peer; an unknown peer counts as allowed.
  [[nodiscard]] virtual bool api_key_peer_allowed(const std::optional<boost::asio::ip::address>& peer) = 0;
  // The live key presented, or none (unknown, revoked, expired, or the lookup failed).
  [[nodiscard]] virtual boost::asio::awaitable<std::optional<LiveKey>> verify_api_key(std::string token) = 0;
  // One request of the key against the API-key limiter: the retry-after in whole
  // seconds when it is over the limit, none when it may go on.
  [[nodiscard]] virtual std::optional<std::uint64_t> rate_limit_hit(std::string_view key_id) = 0;
  // Yes at most once a minute per key.
  [[nodiscard]] virtual bool rate_limit_audit_gate(std::string_view key_id) = 0;
  // Writes the key's audit entry; failures are the gate's to log.
  [[nodiscard]] virtual boost::asio::awaitable<void> record_api_key_use(std::string key_id, std::string key_name,
                                                                        std::string method, std::string path,
                                                                        std::uint16_t status) = 0;
  [[nodiscard]] virtual bool key_scopes_allow(const std::vector<std::string>& scopes, std::string_view method,
                                              std::string_view path) = 0;
  // A receiver of the ids of keys revoked from now on.
  [[nodiscard]] virtual rt::BroadcastReceiver<std::string> subscribe_key_revocations() = 0;
};

// The parts of the upgrade request the admission reads.
struct LiveRequest {
  std::optional<std::string> authorization;  // the first Authorization header
  bool has_origin = false;
  std::optional<std::string> query;  // raw, after '?'
  std::optional<boost::asio::ip::address> peer;
};

struct LiveAdmission {
  LivePrincipal principal;
  std::optional<std::uint64_t> since;
  rt::BroadcastReceiver<std::string> revocations;
};

// Decides who may open the socket; every refusal is the ApiError to answer.
[[nodiscard]] boost::asio::awaitable<Result<LiveAdmission, ApiError>> admit_live_socket(LiveGate& gate,
                                                                                        LiveRequest request);

}  // namespace qv::server
