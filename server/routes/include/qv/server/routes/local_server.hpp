#pragma once
// Bringing the local server up: bind, tell the engine its address, load the built-in
// designs, build the router, start serving. The engine's side comes in as hooks so the
// steps keep their order whatever the engine offers. Runs once, on the async runtime.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/designs/design.hpp"
#include "qv/http/local_listener.hpp"
#include "qv/http/origin_policy.hpp"
#include "qv/http/router.hpp"
#include "qv/result.hpp"

namespace qv::rt {
class AsyncSemaphore;
}

namespace qv::server {

// Answers the problem with a design, or nothing when it is fit to use.
using DesignCheckFn = std::function<std::optional<std::string>(const designs::Design&)>;

struct LocalServerHooks {
  std::function<void(std::string)> set_local_base_url;
  // The built-in catalogue in file order; empty when missing or unreadable.
  std::function<std::vector<designs::Design>()> load_design_catalogue;
  DesignCheckFn check_design;
  // Replaces the engine's built-in design list in one step.
  std::function<void(std::vector<designs::Design>)> set_builtin_designs;
  std::function<boost::asio::awaitable<void>()> ensure_active_alert_design;
  // The whole router for the policy with the port actually bound. A refusal is a bug.
  std::function<Result<http::Router, http::RouteError>(const http::OriginPolicy& bound)> build_router;
  std::function<void()> start_obs_protocol_tasks;
};

struct StartedServer {
  std::string address;  // "127.0.0.1:47821" as the OS reports the listener
  std::uint16_t port = 0;
};

// Keeps the first design of each id that begins "builtin." and passes the check; WARNs
// for the others.
[[nodiscard]] std::vector<designs::Design> load_builtin_designs(std::vector<designs::Design> catalogue,
                                                                const DesignCheckFn& check);

// The design check's verdict as a problem text.
[[nodiscard]] std::optional<std::string> builtin_design_problem(const designs::Design& design);

// Binds (port fallbacks and retry rounds), then the steps above in order, then serves in
// a background task that lives as long as the runtime. A failed bind changes nothing.
[[nodiscard]] boost::asio::awaitable<Result<StartedServer, http::BindError>> start_local_server(
    http::OriginPolicy options, LocalServerHooks hooks, std::shared_ptr<rt::AsyncSemaphore> close_permits);

}  // namespace qv::server
