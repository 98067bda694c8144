#pragma once
// The intake over a real engine (fresh data folder, real store and frame hub) with
// recording follow-up services, and small event builders.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/chat/engine_chat_host.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/engine/intake/followup_state.hpp"
#include "qv/engine/intake/intake_services.hpp"
#include "qv/store/db.hpp"

namespace qv::engine::test {

// Writes down each call as "name" or "name:argument".
class RecordingServices : public IntakeServices {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> ended_polls;
  std::vector<std::optional<qv::Poll>> published_polls;
  std::vector<std::int64_t> chapters_since;
  std::vector<RecentMoment> marked;
  std::vector<std::pair<show::ScenesConfig, std::uint32_t>> ad_breaks;
  std::vector<std::size_t> rules_started;
  bool hub_publishing = false;
  bool rules_match = false;

  [[nodiscard]] std::size_t count(std::string_view call) const {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
  }

  void publish_poll(const std::optional<qv::Poll>& results) override {
    calls.emplace_back("publish_poll");
    published_polls.push_back(results);
  }
  boost::asio::awaitable<void> end_poll(std::string poll_id) override {
    calls.emplace_back("end_poll");
    ended_polls.push_back(std::move(poll_id));
    co_return;
  }
  void publish_goals(std::uint64_t) override { calls.emplace_back("publish_goals"); }
  void publish_credits() override { calls.emplace_back("publish_credits"); }
  void take_back_support(std::string_view name, const Money& amount) override {
    calls.push_back("take_back_support:" + std::string(name) + ":" + std::to_string(amount.minor));
  }
  boost::asio::awaitable<void> labels_on_event(Event) override {
    calls.emplace_back("labels_on_event");
    co_return;
  }
  void reset_obs_link() override { calls.emplace_back("reset_obs_link"); }
  void post_discord_go_live(Platform platform, std::optional<std::string>) override {
    calls.push_back("discord:" + std::string(platform_name(platform)));
  }
  boost::asio::awaitable<void> update_stream_labels() override {
    calls.emplace_back("update_stream_labels");
    co_return;
  }
  void post_youtube_chapters(std::int64_t since_ms) override { chapters_since.push_back(since_ms); }
  bool any_hub_publishing() override { return hub_publishing; }
  void mark_platforms_ended_with_output() override { calls.emplace_back("ended_with_output"); }
  boost::asio::awaitable<void> publish_stream_stats() override {
    calls.emplace_back("publish_stream_stats");
    co_return;
  }
  void drop_queued_chat_tts(Platform, std::string_view message_id, const std::optional<std::string>& event_id) override {
    calls.push_back("drop_queued:" + std::string(message_id) + (event_id ? ":event" : ""));
  }
  void drop_queued_chat_tts_for_user(Platform, std::string_view user_id) override {
    calls.push_back("drop_queued_user:" + std::string(user_id));
  }
  boost::asio::awaitable<void> drop_pending_tts_for_user(Platform, std::string user_id) override {
    calls.push_back("drop_pending_user:" + user_id);
    co_return;
  }
  boost::asio::awaitable<void> publish_tts_pending() override {
    calls.emplace_back("publish_tts_pending");
    co_return;
  }
  boost::asio::awaitable<void> remove_event_alerts(std::string) override {
    calls.emplace_back("remove_event_alerts");
    co_return;
  }
  void publish_channel_totals() override { calls.emplace_back("publish_channel_totals"); }
  boost::asio::awaitable<void> speak_chat(Event) override {
    calls.emplace_back("speak_chat");
    co_return;
  }
  void publish_moment(const RecentMoment& moment) override { calls.push_back("publish_moment:" + moment.label); }
  boost::asio::awaitable<void> mark_moment(RecentMoment moment) override {
    marked.push_back(std::move(moment));
    co_return;
  }
  void start_ad_break_brb(const show::ScenesConfig& scenes, std::uint32_t seconds) override {
    ad_breaks.emplace_back(scenes, seconds);
  }
  void start_scene_rule(std::size_t position, const show::EventRule&) override { rules_started.push_back(position); }
  bool scene_rule_matches(const show::EventRule&, const Event&) override { return rules_match; }
};

class IntakeTest : public EngineTest {
 protected:
  IntakeTest() : engine(make_engine()) {}

  // One event through the whole intake, as the pipeline task runs it.
  void ingest(Event event) {
    EngineChatHost host(engine, chat, followups, services);
    run(ingest_event(host, std::move(event)));
  }

  [[nodiscard]] std::int64_t count_rows(const std::string& sql) {
    return engine.db()->read_connection([&](store::Connection& c) {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->int64(0).value_or(-1) : -1;
    });
  }

  // Everything sent to the live sockets since the receiver subscribed.
  static std::vector<std::string> drain(FrameHub::TextReceiver& texts) {
    std::vector<std::string> out;
    while (auto text = texts.try_recv()) out.push_back(**text);
    return out;
  }
  static std::vector<LiveFrame> drain(FrameHub::FrameReceiver& frames) {
    std::vector<LiveFrame> out;
    while (auto f = frames.try_recv()) out.push_back(**f);
    return out;
  }

  Engine engine;
  std::shared_ptr<ChatState> chat = std::make_shared<ChatState>();
  std::shared_ptr<FollowupState> followups = std::make_shared<FollowupState>();
  std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
};

inline Actor viewer(Platform platform, std::optional<std::string> id, std::string login) {
  Actor a;
  a.platform = platform;
  a.id = std::move(id);
  a.login = login;
  a.display_name = std::move(login);
  return a;
}

inline Event event_of(Platform platform, EventKind kind, std::optional<std::string> source_id = std::nullopt,
                      EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.platform = platform;
  e.kind = std::move(kind);
  e.source_id = std::move(source_id);
  e.origin = origin;
  return e;
}

inline bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

inline std::size_t count_containing(const std::vector<std::string>& texts, std::string_view part) {
  return static_cast<std::size_t>(
      std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return contains(t, part); }));
}

}  // namespace qv::engine::test
