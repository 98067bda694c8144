#include "qv/engine/intake/intake_services.hpp"

namespace qv::engine {

namespace asio = boost::asio;

void IntakeServices::publish_poll(const std::optional<qv::Poll>&) {}
asio::awaitable<void> IntakeServices::end_poll(std::string) { co_return; }
void IntakeServices::publish_goals(std::uint64_t) {}
void IntakeServices::publish_credits() {}
void IntakeServices::take_back_support(std::string_view, const Money&) {}
asio::awaitable<void> IntakeServices::labels_on_event(Event) { co_return; }
void IntakeServices::reset_obs_link() {}
void IntakeServices::post_discord_go_live(Platform, std::optional<std::string>) {}
asio::awaitable<void> IntakeServices::update_stream_labels() { co_return; }
std::vector<golive::DestinationHealthSnapshot> IntakeServices::destination_snapshots() { return {}; }
void IntakeServices::post_youtube_chapters(std::int64_t) {}
bool IntakeServices::any_hub_publishing() { return false; }
void IntakeServices::mark_platforms_ended_with_output() {}
asio::awaitable<void> IntakeServices::publish_stream_stats() { co_return; }
void IntakeServices::drop_queued_chat_tts(Platform, std::string_view, const std::optional<std::string>&) {}
void IntakeServices::drop_queued_chat_tts_for_user(Platform, std::string_view) {}
asio::awaitable<void> IntakeServices::drop_pending_tts_for_user(Platform, std::string) { co_return; }
asio::awaitable<void> IntakeServices::publish_tts_pending() { co_return; }
asio::awaitable<void> IntakeServices::remove_event_alerts(std::string) { co_return; }
void IntakeServices::publish_channel_totals() {}
asio::awaitable<void> IntakeServices::speak_chat(Event) { co_return; }
void IntakeServices::publish_moment(const RecentMoment&) {}
asio::awaitable<void> IntakeServices::mark_moment(RecentMoment) { co_return; }
void IntakeServices::start_ad_break_brb(const show::ScenesConfig&, std::uint32_t) {}
void IntakeServices::start_scene_rule(std::size_t, const show::EventRule&) {}
bool IntakeServices::scene_rule_matches(const show::EventRule&, const Event&) { return false; }

}  // namespace qv::engine
