#pragma once
// The services the program attaches to one engine, made together on first use so that
// the engine's tasks, the event intake and the local server's routes (which hold only
// the `Engine`) share one instance of each. Each is also kept among the engine's
// services under its own type. None holds the engine strongly. Any thread.
#include <memory>

#include "qv/engine/engine.hpp"

namespace qv::engine {

class AlertPipeline;
class AlertQueueService;
class AlertServices;
class ChatSpeech;
class ChatSpeechCleanup;
class ChatState;
class CloudNeighbours;
class CloudSync;
class DesignCatalog;
class FollowupState;
class IntakeServices;
class QuorAccount;
class RemoteTunnel;
struct BuiltinTools;

struct ProgramServices {
  std::shared_ptr<ChatState> chat_state;
  std::shared_ptr<FollowupState> followups;
  std::shared_ptr<IntakeServices> intake;
  std::shared_ptr<AlertServices> alert_services;
  std::shared_ptr<AlertQueueService> alert_queue;
  std::shared_ptr<AlertPipeline> alert_pipeline;
  std::shared_ptr<ChatSpeech> chat_speech;
  std::shared_ptr<ChatSpeechCleanup> speech_cleanup;
  std::shared_ptr<BuiltinTools> builtin_tools;
  // Filled with the built-in designs by the local server at start.
  std::shared_ptr<DesignCatalog> design_catalog;
  std::shared_ptr<CloudNeighbours> cloud_neighbours;
  std::shared_ptr<CloudSync> cloud_sync;
  std::shared_ptr<QuorAccount> quor_account;
  std::shared_ptr<RemoteTunnel> remote_tunnel;
};

// The engine's services, made and attached on the first call; every later call, from
// any thread, answers the same set.
[[nodiscard]] std::shared_ptr<ProgramServices> program_services(const Engine& engine);

}  // namespace qv::engine
