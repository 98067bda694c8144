#pragma once
// AccountRelay: the relay client's authenticated account request, as far as the account
// status needs it. A failed request is an EngineError; the relay's own refusals come as
// EngineError::Api with the relay's status, code, message and hint (401 for a session
// the relay no longer knows). Any thread; await on the runtime.
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class AccountRelay {
 public:
  virtual ~AccountRelay() = default;

  // `method` is "GET", "DELETE", …; `path` starts with "/v1/"; `session` goes out as the
  // bearer token and nowhere else.
  [[nodiscard]] virtual boost::asio::awaitable<Result<json::Value, EngineError>> request(
      std::string method, std::string path, std::optional<json::Value> body, std::string session) = 0;
};

// A build without a relay: every request fails with 503 "no_relay".
[[nodiscard]] std::shared_ptr<AccountRelay> no_account_relay();

}  // namespace qv::engine
