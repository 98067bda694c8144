#pragma once
// Where the engine's own tasks run: the executor of the runtime it was built on.
#include <boost/asio/any_io_executor.hpp>

namespace qv::engine {

struct EngineRuntime {
  boost::asio::any_io_executor executor;
};

}  // namespace qv::engine
