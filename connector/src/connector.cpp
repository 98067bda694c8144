#include "qv/connector/connector.hpp"

#include <utility>

namespace qv {

ConnectorError Connector::unsupported(std::string_view capability) const {
  return ConnectorError{std::string(platform_display_name(platform())),
                        ConnectorError::Unsupported{std::string(capability)}};
}

ConnectorResult<std::optional<std::string>> Connector::lookup_user(std::string /*login*/) {
  co_return std::optional<std::string>{};
}

ConnectorResult<void> Connector::set_thumbnail(std::vector<std::uint8_t> /*picture*/, std::string /*mime_type*/) {
  co_return fail(unsupported(capability::kSetThumbnail));
}

ConnectorResult<std::vector<CategoryMatch>> Connector::search_categories(std::string /*query*/) {
  co_return std::vector<CategoryMatch>{};
}

ConnectorResult<void> Connector::add_stream_marker(std::string /*description*/) {
  co_return fail(unsupported(capability::kAddStreamMarkers));
}

ConnectorResult<std::optional<LastBroadcast>> Connector::last_broadcast(std::int64_t /*at_ms*/) {
  co_return std::optional<LastBroadcast>{};
}

ConnectorResult<void> Connector::add_chapters(std::string /*video_id*/, std::string /*chapters*/) {
  co_return fail(unsupported(capability::kAddChapters));
}

ConnectorResult<std::string> Connector::upload_video(std::shared_ptr<VideoSource> /*file*/, UploadMeta /*meta*/,
                                                     UploadProgress /*progress*/) {
  co_return fail(unsupported(capability::kUploadVideos));
}

ConnectorResult<std::optional<std::int64_t>> Connector::followed_since(std::string /*user_id*/) {
  co_return std::optional<std::int64_t>{};
}

ConnectorResult<std::string> Connector::ingest() {
  auto target = co_await stream_target();
  if (!target) co_return fail(std::move(target).error());
  co_return std::move(target->url);
}

ConnectorResult<std::string> Connector::own_ingest() { co_return co_await ingest(); }

void Connector::note_destinations(std::vector<std::string> /*keys*/) {}

ConnectorResult<ScheduledBroadcast> Connector::schedule_broadcast(StreamInfo /*info*/, std::int64_t /*start_ms*/) {
  co_return fail(unsupported(capability::kScheduleBroadcast));
}

ConnectorResult<StreamTarget> Connector::vertical_target() {
  co_return fail(unsupported(capability::kVerticalStream));
}

ConnectorResult<std::optional<std::uint64_t>> Connector::is_live() { co_return std::optional<std::uint64_t>{}; }

ConnectorResult<TotalReading> Connector::channel_totals(bool /*paid_subs*/) {
  co_return fail(unsupported(capability::kChannelTotal));
}

ConnectorResult<std::optional<PlatformPollCapability>> Connector::polls_available() {
  co_return std::optional<PlatformPollCapability>{};
}

ConnectorResult<NativePollState> Connector::start_poll(NativePollRequest /*request*/) {
  co_return fail(unsupported(capability::kNativePolls));
}

ConnectorResult<std::optional<NativePollState>> Connector::poll_results(std::string /*poll_id*/) {
  co_return std::optional<NativePollState>{};
}

ConnectorResult<std::optional<NativePollState>> Connector::end_poll(std::string /*poll_id*/) {
  co_return std::optional<NativePollState>{};
}

}  // namespace qv
