#include "qv/engine/features/worker_hand_off.hpp"

#include <string>
#include <utility>

namespace qv::engine {

boost::asio::awaitable<Result<void, EngineError>> send_to_worker(rt::MpscSender<Event> tx, Event event) {
  auto sent = co_await tx.send(std::move(event));
  if (!sent) co_return fail(EngineError(EngineError::Unavailable{std::string(kEngineShuttingDown)}));
  co_return Result<void, EngineError>();
}

}  // namespace qv::engine
