#pragma once
// Brings up what runs behind the window: the secret store, the engine with its tasks and
// the local HTTP/WebSocket server. Await once, on the async runtime.
#include <filesystem>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/result.hpp"

namespace qv::desktop {

struct RunningProgram {
  // "http://127.0.0.1:" and the port the server really bound.
  std::string api;
  engine::Engine engine;
};

// On failure, one text that says why the program can't start.
[[nodiscard]] boost::asio::awaitable<Result<RunningProgram, std::string>> start_engine_and_server(
    std::filesystem::path data_dir);

}  // namespace qv::desktop
