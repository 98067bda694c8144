#include "qv/engine/program/program_hooks.hpp"

#include <memory>
#include <utility>

#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/builtin_hooks.hpp"
#include "qv/engine/chat/engine_chat_host.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/engine/cloud/cloud_sync.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/program/program_services.hpp"
#include "qv/engine/speech/chat_tts_task.hpp"

namespace qv::engine {
namespace {

// Holds the engine only while one event is handled, so the intake never keeps it alive.
boost::asio::awaitable<void> program_intake(WeakEngine weak, EventReceiver receiver,
                                            std::shared_ptr<ProgramServices> services) {
  for (;;) {
    std::optional<Event> event = co_await receiver.recv();
    if (!event) co_return;
    auto engine = weak.upgrade();
    if (!engine) co_return;
    EngineChatHost host(std::move(*engine), services->chat_state, services->followups, services->intake);
    co_await ingest_event(host, std::move(*event));
  }
}

boost::asio::awaitable<void> start_intake(Engine engine, EventReceiver receiver) {
  return program_intake(engine.downgrade(), std::move(receiver), program_services(engine));
}

boost::asio::awaitable<void> start_dispatcher(Engine engine) {
  return alert_dispatcher_task(program_services(engine)->alert_queue)(std::move(engine));
}

boost::asio::awaitable<void> start_cloud_sync(Engine engine) {
  return cloud_sync_start_task(program_services(engine)->cloud_sync)(std::move(engine));
}

}  // namespace

EngineHooks program_hooks() {
  EngineHooks hooks;
  EngineTasks& tasks = hooks.tasks;
  tasks.pipeline_intake = [](Engine e, EventReceiver rx) { return start_intake(std::move(e), std::move(rx)); };
  tasks.alert_dispatcher = [](Engine e) { return start_dispatcher(std::move(e)); };
  tasks.chat_tts = chat_tts_task_slot();
  tasks.cloud_sync = [](Engine e) { return start_cloud_sync(std::move(e)); };
  return with_builtin_hooks(std::move(hooks));
}

}  // namespace qv::engine
