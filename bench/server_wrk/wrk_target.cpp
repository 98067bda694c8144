// The local server over a real engine in a fresh data folder, with one authenticated
// GET route (/api/v1/bench/ping), for run.sh to load with wrk. Prints
// "url=<base> token=<desktop session token>" once serving, then runs until its
// standard input closes or it gets SIGTERM/SIGINT.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/http/origin_policy.hpp"
#include "qv/http/response.hpp"
#include "qv/http/serve.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/server/link/engine_server.hpp"
#include "qv/server/routes/router_assembly.hpp"

namespace {

namespace fs = std::filesystem;

boost::asio::awaitable<qv::http::Response> ping(qv::http::Request) {
  co_return qv::http::Response::json(200, R"({"pong":true})");
}

// A fresh folder under the system temp dir; removed by its owner on exit.
std::optional<fs::path> make_data_dir() {
  std::string pattern = (fs::temp_directory_path() / "quorvel-wrk-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// Blocks until stdin reaches its end or one of the blocked signals in `fd` arrives.
void wait_for_quit(int signal_fd) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd, POLLIN, 0}};
  char buf[256];
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0 && !(n < 0 && errno == EINTR)) return;
    }
  }
}

}  // namespace

int main() {
  // Blocked before any thread starts, so every runtime thread inherits the mask and the
  // signals only ever reach the signalfd.
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  sigaddset(&quit_signals, SIGTERM);
  sigaddset(&quit_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);
  const int signal_fd = signalfd(-1, &quit_signals, SFD_CLOEXEC);
  if (signal_fd < 0) {
    std::fprintf(stderr, "qv_server_wrk_target: signalfd failed\n");
    return 1;
  }

  const auto data_dir = make_data_dir();
  if (!data_dir) {
    std::fprintf(stderr, "qv_server_wrk_target: couldn't make a temporary data folder\n");
    return 1;
  }

  int status = 0;
  {
    // Same runtime shape as the program: one worker per hardware thread.
    qv::rt::Runtime runtime(qv::rt::RuntimeOptions{});
    runtime.start();

    auto engine = qv::engine::Engine::create_for_test(runtime.executor(), *data_dir);
    if (!engine) {
      std::fprintf(stderr, "qv_server_wrk_target: engine: %s\n", engine.error().text().c_str());
      status = 1;
    } else {
      qv::server::EngineServerParts parts;
      parts.api.main.push_back(qv::server::get_routes({{"/bench/ping", ping}}));
      qv::http::OriginPolicy policy;
      policy.port = 0;  // the OS picks, so a running program is never in the way
      auto permits = std::make_shared<qv::rt::AsyncSemaphore>(qv::http::kClosePermits);
      auto server = qv::rt::block_on(runtime.executor(),
                                     qv::server::start_engine_server(*engine, policy, std::move(parts), permits));
      if (!server) {
        std::fprintf(stderr, "qv_server_wrk_target: bind: %s\n", server.error().text.c_str());
        status = 1;
      } else {
        std::printf("url=http://127.0.0.1:%u token=%s\n", static_cast<unsigned>(server->started.port),
                    server->sessions->desktop_token().c_str());
        std::fflush(stdout);
        wait_for_quit(signal_fd);
      }
      engine->stop_tasks();
      qv::rt::block_on(runtime.executor(), engine->tasks_idle());
    }
    runtime.stop();
    runtime.join();
  }
  close(signal_fd);
  std::error_code ec;
  fs::remove_all(*data_dir, ec);
  return status;
}
