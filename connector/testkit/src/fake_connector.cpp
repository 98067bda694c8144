#include "qv/connector/testkit/fake_connector.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <type_traits>
#include <utility>

namespace qv::testkit {
namespace {

template <class T>
ConnectorResult<T> ready(Result<T, ConnectorError> answer) {
  co_return answer;
}

// The scripted answer, or an empty success.
template <class T>
ConnectorResult<T> scripted_or_empty(std::optional<Result<T, ConnectorError>> answer) {
  if (answer) return ready<T>(std::move(*answer));
  if constexpr (std::is_void_v<T>) {
    return ready<T>(Result<void, ConnectorError>{});
  } else {
    return ready<T>(T{});
  }
}

}  // namespace

// Callers wait on a timer that never fires on its own; opening the gate cancels every
// waiting timer on its own executor.
class FakeConnector::Gate {
 public:
  boost::asio::awaitable<void> wait() {
    auto timer = std::make_shared<boost::asio::steady_timer>(co_await boost::asio::this_coro::executor,
                                                             boost::asio::steady_timer::time_point::max());
    {
      std::lock_guard lock(mutex_);
      if (open_) co_return;
      waiting_.push_back(timer);
    }
    // However the wait ends (opened, cancelled, or its frame dropped), the timer leaves the
    // list, so that opening never touches a timer whose io_context is gone.
    struct Leave {
      Gate* gate;
      boost::asio::steady_timer* timer;
      ~Leave() { gate->forget(timer); }
    } leave{this, timer.get()};
    boost::system::error_code ignored;
    co_await timer->async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
  }

  void open() {
    std::vector<std::shared_ptr<boost::asio::steady_timer>> waiting;
    {
      std::lock_guard lock(mutex_);
      open_ = true;
      waiting.swap(waiting_);
    }
    for (auto& timer : waiting) {
      auto executor = timer->get_executor();
      boost::asio::post(executor, [timer = std::move(timer)] { timer->cancel(); });
    }
  }

 private:
  void forget(const boost::asio::steady_timer* timer) {
    std::lock_guard lock(mutex_);
    std::erase_if(waiting_, [timer](const auto& t) { return t.get() == timer; });
  }

  std::mutex mutex_;
  bool open_ = false;                                             // guarded by mutex_
  std::vector<std::shared_ptr<boost::asio::steady_timer>> waiting_;  // guarded by mutex_
};

template <class T>
ConnectorResult<T> FakeConnector::behind(std::shared_ptr<Gate> gate, ConnectorResult<T> answer) {
  co_await gate->wait();
  co_return co_await std::move(answer);
}

void FakeConnector::hold(std::string op) {
  std::lock_guard lock(gates_mutex_);
  gates_.insert_or_assign(std::move(op), std::make_shared<Gate>());
}

void FakeConnector::release(std::string_view op) {
  std::shared_ptr<Gate> gate;
  {
    std::lock_guard lock(gates_mutex_);
    auto found = gates_.find(op);
    if (found == gates_.end()) return;
    gate = std::move(found->second);
    gates_.erase(found);
  }
  gate->open();
}

std::shared_ptr<FakeConnector::Gate> FakeConnector::gate_of(std::string_view op) const {
  std::lock_guard lock(gates_mutex_);
  auto found = gates_.find(op);
  return found == gates_.end() ? nullptr : found->second;
}

template <class T>
ConnectorResult<T> FakeConnector::gated(std::string_view op, ConnectorResult<T> answer) {
  auto gate = gate_of(op);
  if (!gate) return answer;
  return behind(std::move(gate), std::move(answer));
}

FakeConnector::FakeConnector(Platform platform) : platform_(platform) {}

void FakeConnector::set_capabilities(ConnectorCapabilities capabilities) {
  std::lock_guard lock(capabilities_mutex_);
  capabilities_ = std::move(capabilities);
}

ConnectorError FakeConnector::error(ConnectorError::Kind kind) const {
  return ConnectorError{std::string(platform_display_name(platform_)), std::move(kind)};
}

std::string FakeConnector::fmt() const { return "FakeConnector(" + std::string(platform_name(platform_)) + ")"; }

Platform FakeConnector::platform() const { return platform_; }

ConnectorCapabilities FakeConnector::capabilities() const {
  std::lock_guard lock(capabilities_mutex_);
  return capabilities_;
}

ConnectorResult<void> FakeConnector::send_chat(std::string text, std::optional<std::string> reply_to) {
  log_.record("send_chat", text, reply_to);
  return gated("send_chat", scripted_or_empty(scripted<void>("send_chat")));
}

ConnectorResult<void> FakeConnector::delete_message(std::string message_id) {
  log_.record("delete_message", message_id);
  return gated("delete_message", scripted_or_empty(scripted<void>("delete_message")));
}

ConnectorResult<void> FakeConnector::timeout_user(std::string user_id, std::uint32_t seconds,
                                                  std::optional<std::string> reason) {
  log_.record("timeout_user", user_id, seconds, reason);
  return gated("timeout_user", scripted_or_empty(scripted<void>("timeout_user")));
}

ConnectorResult<void> FakeConnector::ban_user(std::string user_id, std::optional<std::string> reason) {
  log_.record("ban_user", user_id, reason);
  return gated("ban_user", scripted_or_empty(scripted<void>("ban_user")));
}

ConnectorResult<void> FakeConnector::unban_user(std::string user_id) {
  log_.record("unban_user", user_id);
  return gated("unban_user", scripted_or_empty(scripted<void>("unban_user")));
}

ConnectorResult<void> FakeConnector::set_chat_modes(ChatModeChange change) {
  log_.record("set_chat_modes", change.mode, change.on, change.value);
  return gated("set_chat_modes", scripted_or_empty(scripted<void>("set_chat_modes")));
}

ConnectorResult<std::vector<std::string>> FakeConnector::update_stream_info(StreamInfo info) {
  log_.record("update_stream_info", info);
  return gated("update_stream_info", scripted_or_empty(scripted<std::vector<std::string>>("update_stream_info")));
}

ConnectorResult<StreamTarget> FakeConnector::stream_target() {
  log_.record("stream_target");
  return gated("stream_target", scripted_or_empty(scripted<StreamTarget>("stream_target")));
}

// The operations below keep the interface's default when nothing is scripted.

ConnectorResult<std::optional<std::string>> FakeConnector::lookup_user(std::string login) {
  log_.record("lookup_user", login);
  if (auto answer = scripted<std::optional<std::string>>("lookup_user")) return gated("lookup_user", ready(std::move(*answer)));
  return gated("lookup_user", Connector::lookup_user(std::move(login)));
}

ConnectorResult<void> FakeConnector::set_thumbnail(std::vector<std::uint8_t> picture, std::string mime_type) {
  log_.record("set_thumbnail", picture, mime_type);
  if (auto answer = scripted<void>("set_thumbnail")) return gated("set_thumbnail", ready(std::move(*answer)));
  return gated("set_thumbnail", Connector::set_thumbnail(std::move(picture), std::move(mime_type)));
}

ConnectorResult<std::vector<CategoryMatch>> FakeConnector::search_categories(std::string query) {
  log_.record("search_categories", query);
  if (auto answer = scripted<std::vector<CategoryMatch>>("search_categories")) return gated("search_categories", ready(std::move(*answer)));
  return gated("search_categories", Connector::search_categories(std::move(query)));
}

ConnectorResult<void> FakeConnector::add_stream_marker(std::string description) {
  log_.record("add_stream_marker", description);
  if (auto answer = scripted<void>("add_stream_marker")) return gated("add_stream_marker", ready(std::move(*answer)));
  return gated("add_stream_marker", Connector::add_stream_marker(std::move(description)));
}

ConnectorResult<std::optional<LastBroadcast>> FakeConnector::last_broadcast(std::int64_t at_ms) {
  log_.record("last_broadcast", at_ms);
  if (auto answer = scripted<std::optional<LastBroadcast>>("last_broadcast")) return gated("last_broadcast", ready(std::move(*answer)));
  return gated("last_broadcast", Connector::last_broadcast(at_ms));
}

ConnectorResult<void> FakeConnector::add_chapters(std::string video_id, std::string chapters) {
  log_.record("add_chapters", video_id, chapters);
  if (auto answer = scripted<void>("add_chapters")) return gated("add_chapters", ready(std::move(*answer)));
  return gated("add_chapters", Connector::add_chapters(std::move(video_id), std::move(chapters)));
}

ConnectorResult<std::string> FakeConnector::upload_video(std::shared_ptr<VideoSource> file, UploadMeta meta,
                                                         UploadProgress progress) {
  log_.record("upload_video", file, meta.title, progress);
  if (auto answer = scripted<std::string>("upload_video")) return gated("upload_video", ready(std::move(*answer)));
  return gated("upload_video", Connector::upload_video(std::move(file), std::move(meta), std::move(progress)));
}

ConnectorResult<std::optional<std::int64_t>> FakeConnector::followed_since(std::string user_id) {
  log_.record("followed_since", user_id);
  if (auto answer = scripted<std::optional<std::int64_t>>("followed_since")) return gated("followed_since", ready(std::move(*answer)));
  return gated("followed_since", Connector::followed_since(std::move(user_id)));
}

ConnectorResult<std::string> FakeConnector::ingest() {
  log_.record("ingest");
  if (auto answer = scripted<std::string>("ingest")) return gated("ingest", ready(std::move(*answer)));
  return gated("ingest", Connector::ingest());
}

ConnectorResult<std::string> FakeConnector::own_ingest() {
  log_.record("own_ingest");
  if (auto answer = scripted<std::string>("own_ingest")) return gated("own_ingest", ready(std::move(*answer)));
  return gated("own_ingest", Connector::own_ingest());
}

void FakeConnector::note_destinations(std::vector<std::string> keys) { log_.record("note_destinations", keys); }

ConnectorResult<ScheduledBroadcast> FakeConnector::schedule_broadcast(StreamInfo info, std::int64_t start_ms) {
  log_.record("schedule_broadcast", info, start_ms);
  if (auto answer = scripted<ScheduledBroadcast>("schedule_broadcast")) return gated("schedule_broadcast", ready(std::move(*answer)));
  return gated("schedule_broadcast", Connector::schedule_broadcast(std::move(info), start_ms));
}

ConnectorResult<StreamTarget> FakeConnector::vertical_target() {
  log_.record("vertical_target");
  if (auto answer = scripted<StreamTarget>("vertical_target")) return gated("vertical_target", ready(std::move(*answer)));
  return gated("vertical_target", Connector::vertical_target());
}

ConnectorResult<std::optional<std::uint64_t>> FakeConnector::is_live() {
  log_.record("is_live");
  if (auto answer = scripted<std::optional<std::uint64_t>>("is_live")) return gated("is_live", ready(std::move(*answer)));
  return gated("is_live", Connector::is_live());
}

ConnectorResult<TotalReading> FakeConnector::channel_totals(bool paid_subs) {
  log_.record("channel_totals", paid_subs);
  if (auto answer = scripted<TotalReading>("channel_totals")) return gated("channel_totals", ready(std::move(*answer)));
  return gated("channel_totals", Connector::channel_totals(paid_subs));
}

ConnectorResult<std::optional<PlatformPollCapability>> FakeConnector::polls_available() {
  log_.record("polls_available");
  if (auto answer = scripted<std::optional<PlatformPollCapability>>("polls_available")) {
    return gated("polls_available", ready(std::move(*answer)));
  }
  return gated("polls_available", Connector::polls_available());
}

ConnectorResult<NativePollState> FakeConnector::start_poll(NativePollRequest request) {
  log_.record("start_poll", request.question, request.options, request.duration_s);
  if (auto answer = scripted<NativePollState>("start_poll")) return gated("start_poll", ready(std::move(*answer)));
  return gated("start_poll", Connector::start_poll(std::move(request)));
}

ConnectorResult<std::optional<NativePollState>> FakeConnector::poll_results(std::string poll_id) {
  log_.record("poll_results", poll_id);
  if (auto answer = scripted<std::optional<NativePollState>>("poll_results")) return gated("poll_results", ready(std::move(*answer)));
  return gated("poll_results", Connector::poll_results(std::move(poll_id)));
}

ConnectorResult<std::optional<NativePollState>> FakeConnector::end_poll(std::string poll_id) {
  log_.record("end_poll", poll_id);
  if (auto answer = scripted<std::optional<NativePollState>>("end_poll")) return gated("end_poll", ready(std::move(*answer)));
  return gated("end_poll", Connector::end_poll(std::move(poll_id)));
}

}  // namespace qv::testkit
