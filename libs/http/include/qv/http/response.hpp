#pragma once
// One HTTP answer. A plain value; any thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "qv/http/headers.hpp"

namespace qv {
struct ApiError;
}

namespace qv::http {

struct Upgrade;  // qv/http/upgrade.hpp
using UpgradeHandler = std::function<void(Upgrade&&)>;

struct Response {
  std::uint16_t status = 200;
  Headers headers;
  std::string body;
  // Set by a WebSocket route: the connection is handed over instead of answered.
  UpgradeHandler upgrade;

  // An answer with no body (the default 404 and the like).
  [[nodiscard]] static Response empty(std::uint16_t status);
  // `body` sent as application/json.
  [[nodiscard]] static Response json(std::uint16_t status, std::string body);
  // The error's status, its JSON body and a retry-after header when it has one.
  [[nodiscard]] static Response from_error(const ApiError& error);
  // Takes the connection for a WebSocket session; the handler gets the socket and the
  // upgrade request once the router is done with them.
  [[nodiscard]] static Response take_upgrade(UpgradeHandler handler);
};

}  // namespace qv::http
