#pragma once
// A connector for tests: records every call in order (name and arguments) and answers
// what the test scripted for the operation. Unscripted, an operation the interface has a
// default for answers that default (so the fake acts like a platform that lacks it);
// the others succeed with an empty answer. Any thread.
//
//   auto fake = std::make_shared<FakeConnector>(Platform::Twitch);
//   fake->push_answer<void>("timeout_user", fail(fake->error(ConnectorError::NotConnected{})));
//   ... run the code under test ...
//   EXPECT_EQ(fake->texts(), (std::vector<std::string>{"timeout_user(u1, 600, spam)"}));
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qv/connector/connector.hpp"
#include "qv/connector/testkit/call_log.hpp"

namespace qv::testkit {

class FakeConnector : public Connector, public CallRecorder {
 public:
  explicit FakeConnector(Platform platform = Platform::Twitch);

  // Scripting. T is the operation's answer: void for send_chat,
  // std::optional<std::string> for lookup_user, and so on.
  template <class T>
  void push_answer(std::string op, Result<T, ConnectorError> answer) {
    log_.push(std::move(op), std::move(answer));
  }
  template <class T>
  void set_answer(std::string op, Result<T, ConnectorError> answer) {
    log_.set_default(std::move(op), std::move(answer));
  }
  void set_capabilities(ConnectorCapabilities capabilities);
  // Holds the answers of `op` until release(op), as a platform that doesn't answer: its
  // callers wait (and can be cancelled, say by a deadline). Calls are recorded when made.
  void hold(std::string op);
  void release(std::string_view op);
  // An error of this fake's platform.
  [[nodiscard]] ConnectorError error(ConnectorError::Kind kind) const;

  // Connector
  [[nodiscard]] std::string fmt() const override;
  [[nodiscard]] Platform platform() const override;
  [[nodiscard]] ConnectorCapabilities capabilities() const override;
  ConnectorResult<void> send_chat(std::string text, std::optional<std::string> reply_to) override;
  ConnectorResult<void> delete_message(std::string message_id) override;
  ConnectorResult<void> timeout_user(std::string user_id, std::uint32_t seconds,
                                     std::optional<std::string> reason) override;
  ConnectorResult<void> ban_user(std::string user_id, std::optional<std::string> reason) override;
  ConnectorResult<void> unban_user(std::string user_id) override;
  ConnectorResult<void> set_chat_modes(ChatModeChange change) override;
  ConnectorResult<std::optional<std::string>> lookup_user(std::string login) override;
  ConnectorResult<std::vector<std::string>> update_stream_info(StreamInfo info) override;
  ConnectorResult<void> set_thumbnail(std::vector<std::uint8_t> picture, std::string mime_type) override;
  ConnectorResult<std::vector<CategoryMatch>> search_categories(std::string query) override;
  ConnectorResult<void> add_stream_marker(std::string description) override;
  ConnectorResult<std::optional<LastBroadcast>> last_broadcast(std::int64_t at_ms) override;
  ConnectorResult<void> add_chapters(std::string video_id, std::string chapters) override;
  ConnectorResult<std::string> upload_video(std::shared_ptr<VideoSource> file, UploadMeta meta,
                                            UploadProgress progress) override;
  ConnectorResult<std::optional<std::int64_t>> followed_since(std::string user_id) override;
  ConnectorResult<std::string> ingest() override;
  ConnectorResult<std::string> own_ingest() override;
  ConnectorResult<StreamTarget> stream_target() override;
  void note_destinations(std::vector<std::string> keys) override;
  ConnectorResult<ScheduledBroadcast> schedule_broadcast(StreamInfo info, std::int64_t start_ms) override;
  ConnectorResult<StreamTarget> vertical_target() override;
  ConnectorResult<std::optional<std::uint64_t>> is_live() override;
  ConnectorResult<TotalReading> channel_totals(bool paid_subs) override;
  ConnectorResult<std::optional<PlatformPollCapability>> polls_available() override;
  ConnectorResult<NativePollState> start_poll(NativePollRequest request) override;
  ConnectorResult<std::optional<NativePollState>> poll_results(std::string poll_id) override;
  ConnectorResult<std::optional<NativePollState>> end_poll(std::string poll_id) override;

 private:
  class Gate;

  template <class T>
  std::optional<Result<T, ConnectorError>> scripted(std::string_view op) {
    return log_.next<Result<T, ConnectorError>>(op);
  }
  // The answer, behind the gate of `op` while it is held.
  template <class T>
  ConnectorResult<T> gated(std::string_view op, ConnectorResult<T> answer);
  template <class T>
  static ConnectorResult<T> behind(std::shared_ptr<Gate> gate, ConnectorResult<T> answer);
  [[nodiscard]] std::shared_ptr<Gate> gate_of(std::string_view op) const;

  const Platform platform_;
  mutable std::mutex gates_mutex_;
  std::map<std::string, std::shared_ptr<Gate>, std::less<>> gates_;  // guarded by gates_mutex_
  mutable std::mutex capabilities_mutex_;
  ConnectorCapabilities capabilities_;  // guarded by capabilities_mutex_
};

}  // namespace qv::testkit
