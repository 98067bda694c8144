#include "qv/engine/program/program_services.hpp"

#include <mutex>

#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/cloud/cloud_sync.hpp"
#include "qv/engine/cloud/quor_account.hpp"
#include "qv/engine/cloud/remote_tunnel.hpp"
#include "qv/engine/commands/builtin_commands.hpp"
#include "qv/engine/intake/followup_state.hpp"
#include "qv/engine/methods/chat_speech_cleanup.hpp"
#include "qv/engine/methods/design_catalog.hpp"
#include "qv/engine/program/program_alert_services.hpp"
#include "qv/engine/program/program_cloud_neighbours.hpp"
#include "qv/engine/program/program_intake_services.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/engine/speech/speech_cleanup.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {
namespace {

std::shared_ptr<ProgramServices> make_services(const Engine& engine) {
  const Clock& clock = real_clock();
  auto s = std::make_shared<ProgramServices>();
  s->chat_state = std::make_shared<ChatState>();
  s->followups = std::make_shared<FollowupState>();
  s->alert_services = std::make_shared<ProgramAlertServices>(engine);
  s->alert_queue = std::make_shared<AlertQueueService>(engine, clock, s->alert_services);
  s->alert_pipeline = std::make_shared<AlertPipeline>(engine, clock, s->alert_services, s->alert_queue);
  s->intake = std::make_shared<ProgramIntakeServices>(engine, s->alert_pipeline);
  s->chat_speech = ChatSpeech::of(engine);
  s->speech_cleanup = std::make_shared<EngineChatSpeechCleanup>(engine);
  s->builtin_tools = std::make_shared<BuiltinTools>();
  s->design_catalog = std::make_shared<DesignCatalog>();
  s->cloud_neighbours = std::make_shared<ProgramCloudNeighbours>(s->design_catalog);
  s->cloud_sync = std::make_shared<CloudSync>(engine, clock, s->cloud_neighbours);
  // No relay client is wired into this build: account requests answer "no_relay".
  s->quor_account = std::make_shared<QuorAccount>(engine, clock, nullptr);
  s->remote_tunnel = std::make_shared<RemoteTunnel>(engine);
  return s;
}

void attach(const Engine& engine, const std::shared_ptr<ProgramServices>& s) {
  EngineServices& services = engine.state().services;
  services.put(s->chat_state);
  services.put(s->followups);
  services.put(s->intake);
  services.put(s->alert_services);
  services.put(s->alert_queue);
  services.put(s->alert_pipeline);
  services.put(s->speech_cleanup);
  services.put(s->builtin_tools);
  services.put(s->design_catalog);
  services.put(s->cloud_neighbours);
  services.put(s->cloud_sync);
  services.put(s->quor_account);
  services.put(s->remote_tunnel);
  // Last: a reader that finds the set finds every member attached.
  services.put(s);
}

}  // namespace

std::shared_ptr<ProgramServices> program_services(const Engine& engine) {
  // One maker at a time, so two first callers can't attach two sets.
  static std::mutex making;
  std::lock_guard lock(making);
  if (auto made = engine.state().services.get<ProgramServices>()) return made;
  auto made = make_services(engine);
  attach(engine, made);
  return made;
}

}  // namespace qv::engine
