#include "engine_bootstrap.hpp"

#include <memory>
#include <utility>

#include "qv/engine/keychain/open_secret_store.hpp"
#include "qv/engine/platform_credentials.hpp"
#include "qv/engine/program/program_hooks.hpp"
#include "qv/http/origin_policy.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/server/keys/api_key_routes.hpp"
#include "qv/server/link/engine_server.hpp"

namespace qv::desktop {

namespace {

// The lingering closes the server may hold at once.
constexpr std::size_t kClosePermits = 64;

}  // namespace

boost::asio::awaitable<Result<RunningProgram, std::string>> start_engine_and_server(std::filesystem::path data_dir) {
  auto secrets = engine::open_secret_store();
  auto created = co_await engine::Engine::create(engine::PlatformCredentials::from_env(), data_dir, std::move(secrets),
                                                 engine::program_hooks());
  if (!created) co_return fail(created.error().text());
  engine::Engine engine = std::move(*created);

  auto policy = http::default_origin_policy();
  policy.lan = engine.settings().lan_access;
  auto permits = std::make_shared<rt::AsyncSemaphore>(kClosePermits);
  server::EngineServerParts parts;
  parts.api.main.push_back(server::api_key_routes(engine));
  auto server = co_await server::start_engine_server(engine, std::move(policy), std::move(parts), std::move(permits));
  if (!server) {
    engine.stop_tasks();
    co_return fail("The local server couldn't start: " + server.error().text);
  }
  co_return RunningProgram{"http://127.0.0.1:" + std::to_string(server->started.port), std::move(engine)};
}

}  // namespace qv::desktop
