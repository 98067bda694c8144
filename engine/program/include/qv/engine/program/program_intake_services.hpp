#pragma once
// The intake follow-ups' neighbours in the program: the goal and credits frames, the
// stream labels, chat speech and its clean-up after removed chat. The rest keeps the
// defaults. Holds the engine weakly; once it is gone every step does nothing. Called
// from the pipeline task, never under a lock.
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/engine/intake/intake_services.hpp"

namespace qv::engine {

class AlertPipeline;

class ProgramIntakeServices final : public IntakeServices {
 public:
  ProgramIntakeServices(const Engine& engine, std::shared_ptr<AlertPipeline> alerts);

  void publish_goals(std::uint64_t seq) override;
  void publish_credits() override;
  [[nodiscard]] boost::asio::awaitable<void> labels_on_event(Event event) override;
  void drop_queued_chat_tts_for_user(Platform platform, std::string_view user_id) override;
  [[nodiscard]] boost::asio::awaitable<void> drop_pending_tts_for_user(Platform platform,
                                                                       std::string user_id) override;
  [[nodiscard]] boost::asio::awaitable<void> publish_tts_pending() override;
  [[nodiscard]] boost::asio::awaitable<void> speak_chat(Event event) override;

 private:
  WeakEngine engine_;
  std::shared_ptr<AlertPipeline> alerts_;
};

}  // namespace qv::engine
