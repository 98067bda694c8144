#include "qv/engine/engine_state.hpp"

#include <utility>

#include "engine_runtime.hpp"

namespace qv::engine {
namespace {

rt::WatchSender<std::uint64_t> status_signal() {
  // The first receiver is dropped at once: watchers subscribe when they start.
  auto [tx, rx] = rt::watch<std::uint64_t>(0);
  return std::move(tx);
}

}  // namespace

EngineState::EngineState(PlatformCredentials credentials_in, std::filesystem::path data_dir_in,
                         std::shared_ptr<SecretStore> secrets_in, std::shared_ptr<store::Db> db_in,
                         std::unique_ptr<EngineRuntime> runtime_in, EventQueue event_queue)
    : data_dir(std::move(data_dir_in)),
      credentials(std::move(credentials_in)),
      secrets(std::move(secrets_in)),
      db(std::move(db_in)),
      runtime(std::move(runtime_in)),
      event_tx(std::move(event_queue.first)),
      event_rx(std::optional<rt::MpscReceiver<Event>>(std::move(event_queue.second))),
      status_changes(status_signal()) {}

EngineState::~EngineState() = default;

}  // namespace qv::engine
