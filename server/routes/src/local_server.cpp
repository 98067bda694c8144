#include "qv/server/routes/local_server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/this_coro.hpp>
#include <set>
#include <stdexcept>

#include "qv/core/overlays/design_check.hpp"
#include "qv/http/serve.hpp"
#include "qv/log.hpp"

namespace qv::server {

namespace asio = boost::asio;

namespace {

constexpr std::string_view kTarget = "quorvel_server";
constexpr std::string_view kBuiltinPrefix = "builtin.";

void log_serve_end(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    log::error(kTarget, "the local server stopped", {{"error", ex.what()}});
  }
}

}  // namespace

std::optional<std::string> builtin_design_problem(const designs::Design& design) {
  const overlays::DesignCheck check = overlays::check_design_meta(design);
  switch (check.kind) {
    case overlays::DesignCheck::Kind::Accepted:
      return std::nullopt;
    case overlays::DesignCheck::Kind::NewerFormat:
      return "design format " + std::to_string(check.schema) + " is newer than this version reads";
    case overlays::DesignCheck::Kind::Refused:
      return check.message;
  }
  return check.message;
}

std::vector<designs::Design> load_builtin_designs(std::vector<designs::Design> catalogue, const DesignCheckFn& check) {
  std::vector<designs::Design> kept;
  std::set<std::string, std::less<>> seen;
  for (auto& design : catalogue) {
    const bool good_id = design.id.starts_with(kBuiltinPrefix);
    // The first record with an id claims it, even when its check then fails.
    if (!good_id || !seen.insert(design.id).second) {
      log::warn(kTarget, "skipped a built-in design with a bad or repeated id", {{"id", design.id}});
      continue;
    }
    if (auto problem = check ? check(design) : std::nullopt) {
      log::warn(kTarget, "skipped a broken built-in design", {{"id", design.id}, {"error", *problem}});
      continue;
    }
    kept.push_back(std::move(design));
  }
  return kept;
}

asio::awaitable<Result<StartedServer, http::BindError>> start_local_server(
    http::OriginPolicy options, LocalServerHooks hooks, std::shared_ptr<rt::AsyncSemaphore> close_permits) {
  auto listener = co_await http::bind_local_listener(options.lan, options.port);
  if (!listener) co_return fail(std::move(listener).error());
  StartedServer started{listener->address(), listener->port()};
  if (started.port == 0) {
    co_return fail(
        http::BindError{std::make_error_code(std::errc::bad_file_descriptor), "the listener's address can't be read"});
  }
  http::OriginPolicy bound = options;
  bound.port = started.port;

  // Always the loopback address, also with LAN access on: it is what this computer uses.
  if (hooks.set_local_base_url) hooks.set_local_base_url("http://127.0.0.1:" + std::to_string(started.port));
  std::vector<designs::Design> catalogue;
  if (hooks.load_design_catalogue) catalogue = hooks.load_design_catalogue();
  auto builtins = load_builtin_designs(std::move(catalogue), hooks.check_design);
  if (hooks.set_builtin_designs) hooks.set_builtin_designs(std::move(builtins));
  if (hooks.ensure_active_alert_design) co_await hooks.ensure_active_alert_design();

  auto router = hooks.build_router(bound);
  if (!router) throw std::logic_error("the local server's routes conflict: " + router.error().message);
  if (hooks.start_obs_protocol_tasks) hooks.start_obs_protocol_tasks();

  asio::co_spawn(
      co_await asio::this_coro::executor,
      http::serve_local_server(std::move(*listener), std::make_shared<const http::Router>(std::move(*router)),
                               std::move(close_permits)),
      &log_serve_end);
  log::info(kTarget, "local server listening", {{"addr", started.address}});
  co_return started;
}

}  // namespace qv::server
