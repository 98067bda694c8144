#include "qv/engine/intake/schedule_load.hpp"

#include <utility>

namespace qv::engine {

boost::asio::awaitable<Result<std::vector<ScheduledStream>, EngineError>> load_schedule(Engine engine) {
  auto streams = co_await schedule(std::move(engine));
  co_return streams;
}

}  // namespace qv::engine
