#pragma once
// The platform connector interface: one implementation per streaming platform, shared by
// reference counting and safe to call from any thread, any number of calls at once.
// Every operation but platform, capabilities, note_destinations and fmt is awaited on the
// async runtime. An operation a platform lacks keeps the default below, which answers
// nothing or refuses with the capability text for the implementation's platform.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/connector/broadcast_ref.hpp"
#include "qv/connector/capabilities.hpp"
#include "qv/connector/category_match.hpp"
#include "qv/connector/native_poll.hpp"
#include "qv/connector/stream_target.hpp"
#include "qv/connector/video_upload.hpp"
#include "qv/core/engage/panic_plan.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/health/channel_total_values.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/result.hpp"

namespace qv {

using engage::ChatModeChange;
using settings::StreamInfo;
// One channel total as the platform gives it: a count, hidden, or unavailable with a
// reason ("needs_affiliate", …).
using TotalReading = health::ChannelTotalReading;

template <typename T>
using ConnectorResult = boost::asio::awaitable<Result<T, ConnectorError>>;

// The capability texts of the refusals, so that "{platform} doesn't let apps {text}"
// reads as one sentence.
namespace capability {
inline constexpr std::string_view kSetThumbnail = "set a stream thumbnail";
inline constexpr std::string_view kAddStreamMarkers = "add stream markers";
inline constexpr std::string_view kAddChapters = "add chapters to a video";
inline constexpr std::string_view kUploadVideos = "upload videos";
inline constexpr std::string_view kScheduleBroadcast = "schedule a broadcast";
inline constexpr std::string_view kVerticalStream = "take a second, vertical stream";
inline constexpr std::string_view kChannelTotal = "give out a channel total";
inline constexpr std::string_view kNativePolls = "run native polls";
inline constexpr std::string_view kTimeOut = "time out a viewer";
inline constexpr std::string_view kBan = "ban a viewer";
inline constexpr std::string_view kUnban = "unban a viewer";
}  // namespace capability

class Connector {
 public:
  virtual ~Connector() = default;

  // The debug form of the implementation.
  [[nodiscard]] virtual std::string fmt() const = 0;
  [[nodiscard]] virtual Platform platform() const = 0;
  [[nodiscard]] virtual ConnectorCapabilities capabilities() const = 0;

  // Posts one chat message as the signed-in account; a reply when `reply_to` is given.
  virtual ConnectorResult<void> send_chat(std::string text, std::optional<std::string> reply_to) = 0;
  virtual ConnectorResult<void> delete_message(std::string message_id) = 0;
  virtual ConnectorResult<void> timeout_user(std::string user_id, std::uint32_t seconds,
                                             std::optional<std::string> reason) = 0;
  virtual ConnectorResult<void> ban_user(std::string user_id, std::optional<std::string> reason) = 0;
  virtual ConnectorResult<void> unban_user(std::string user_id) = 0;
  virtual ConnectorResult<void> set_chat_modes(ChatModeChange change) = 0;
  // The category the channel with this login last streamed in; none when not found.
  virtual ConnectorResult<std::optional<std::string>> lookup_user(std::string login);
  // Answers the names of the fields the platform applied.
  virtual ConnectorResult<std::vector<std::string>> update_stream_info(StreamInfo info) = 0;
  virtual ConnectorResult<void> set_thumbnail(std::vector<std::uint8_t> picture, std::string mime_type);
  virtual ConnectorResult<std::vector<CategoryMatch>> search_categories(std::string query);
  virtual ConnectorResult<void> add_stream_marker(std::string description);
  // The broadcast that started last, no more than 15 minutes before `at_ms`.
  virtual ConnectorResult<std::optional<LastBroadcast>> last_broadcast(std::int64_t at_ms);
  virtual ConnectorResult<void> add_chapters(std::string video_id, std::string chapters);
  // Answers the new video's id.
  virtual ConnectorResult<std::string> upload_video(std::shared_ptr<VideoSource> file, UploadMeta meta,
                                                    UploadProgress progress);
  // When the viewer followed, in Unix milliseconds; none when unknown.
  virtual ConnectorResult<std::optional<std::int64_t>> followed_since(std::string user_id);
  // The channel's ingest server address; by default the server of stream_target.
  virtual ConnectorResult<std::string> ingest();
  // An ingest of the program's own where the platform has one; by default ingest.
  virtual ConnectorResult<std::string> own_ingest();
  virtual ConnectorResult<StreamTarget> stream_target() = 0;
  // Hands over the stream keys of the custom vertical destinations; never fails.
  virtual void note_destinations(std::vector<std::string> keys);
  virtual ConnectorResult<ScheduledBroadcast> schedule_broadcast(StreamInfo info, std::int64_t start_ms);
  virtual ConnectorResult<StreamTarget> vertical_target();
  // The viewer count while live; none when offline or without a count.
  virtual ConnectorResult<std::optional<std::uint64_t>> is_live();
  virtual ConnectorResult<TotalReading> channel_totals(bool paid_subs);
  // None: the platform has no native polls.
  virtual ConnectorResult<std::optional<PlatformPollCapability>> polls_available();
  virtual ConnectorResult<NativePollState> start_poll(NativePollRequest request);
  virtual ConnectorResult<std::optional<NativePollState>> poll_results(std::string poll_id);
  virtual ConnectorResult<std::optional<NativePollState>> end_poll(std::string poll_id);

 protected:
  // The refusal of an operation this platform lacks.
  [[nodiscard]] ConnectorError unsupported(std::string_view capability) const;
};

}  // namespace qv
