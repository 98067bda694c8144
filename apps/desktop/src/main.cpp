#include <qv/log.hpp>
#include <qv/log/init.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include <boost/asio/signal_set.hpp>

#include "data_dir.hpp"
#include "engine_bootstrap.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"

namespace {

constexpr std::string_view kLogTarget = "quorvel";

// Blocks until SIGINT or SIGTERM arrives; which one, for the log.
int wait_for_quit_signal(const boost::asio::any_io_executor& executor) {
  boost::asio::signal_set signals(executor, SIGINT, SIGTERM);
  std::promise<int> got;
  signals.async_wait([&got](const boost::system::error_code& ec, int number) { got.set_value(ec ? 0 : number); });
  return got.get_future().get();
}

}  // namespace

int main() {
  const auto data_dir = qv::desktop::resolve_data_dir();
  qv::log::init_logging(data_dir);

  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  if (ec) {
    qv::log::error(kLogTarget, "couldn't open the data folder", {{"path", data_dir.string()}, {"error", ec.message()}});
    qv::log::shutdown_logging();
    return 1;
  }

  qv::rt::Runtime runtime(qv::rt::RuntimeOptions{});
  runtime.start();

  auto started = qv::rt::block_on(runtime.executor(), qv::desktop::start_engine_and_server(data_dir));
  if (!started) {
    std::fprintf(stderr, "quorvel: %s\n", started.error().c_str());
    qv::log::error(kLogTarget, "couldn't start", {{"error", started.error()}});
    runtime.stop();
    runtime.join();
    qv::log::shutdown_logging();
    return 1;
  }
  std::printf("Quorvel is serving on %s\n", started->api.c_str());
  std::fflush(stdout);

  const int signal = wait_for_quit_signal(runtime.executor());
  qv::log::info(kLogTarget, "quitting", {{"signal", std::to_string(signal)}});

  started->engine.stop_tasks();
  qv::rt::block_on(runtime.executor(), started->engine.tasks_idle());
  runtime.stop();
  runtime.join();
  qv::log::shutdown_logging();
  return 0;
}
