#include <gtest/gtest.h>

#include "intake_fixture.hpp"
#include "qv/engine/host/testkit/fake_studio_host.hpp"
#include "qv/engine/intake/show_followups.hpp"
#include "qv/engine/intake/stream_live_state.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/store/stream_health_history.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine::test {
namespace {

Event online(Platform p, const char* source, EventOrigin origin = EventOrigin::Live) {
  return event_of(p, kinds::StreamOnline{"Building things"}, source, origin);
}
Event offline(Platform p, const char* source, EventOrigin origin = EventOrigin::Live) {
  return event_of(p, kinds::StreamOffline{}, source, origin);
}

std::vector<std::string> overlay_texts(const std::vector<LiveFrame>& frames, bool chat_only) {
  std::vector<std::string> out;
  for (const LiveFrame& f : frames) {
    if (chat_only && !std::holds_alternative<target::Chat>(f.target)) continue;
    out.push_back(*f.text);
  }
  return out;
}

// Only the stream's first platform resets the session and the overlays; every platform
// is marked live, counted and added to the stream's health record.
TEST_F(IntakeTest, FirstPlatformOnlineStartsTheStream) {
  auto studio = std::make_shared<testkit::FakeStudioHost>();
  json::Value stats;
  stats.set("canvas", "1280x720");
  stats.set("fps", 30);
  stats.set("video_encoder", "x264");
  engine.set_studio_host(studio);
  studio->set_answer<json::Value>("engine_stats", stats);
  engine.write_pipeline_state()->viewer_counts[Platform::Twitch] = 7;
  auto texts = engine.subscribe_text();
  auto frames = engine.subscribe();

  ingest(online(Platform::Twitch, "on-1"));
  ingest(online(Platform::Kick, "on-2"));
  {
    auto config = engine.read_pipeline_state();
    EXPECT_TRUE(config->live.at(Platform::Twitch));
    EXPECT_TRUE(config->live.at(Platform::Kick));
    EXPECT_TRUE(config->viewer_counts.empty());
    EXPECT_TRUE(config->session.started_at.has_value());
  }
  EXPECT_EQ(count_containing(overlay_texts(drain(frames), true), "\"type\":\"clear_chat\""), 1u);
  EXPECT_EQ(count_containing(drain(texts), "\"type\":\"resync\""), 1u);
  EXPECT_EQ(services->count("update_stream_labels"), 1u);
  EXPECT_EQ(services->count("publish_credits"), 1u);
  EXPECT_EQ(services->count("reset_obs_link"), 2u);
  EXPECT_EQ(services->count("discord:twitch"), 1u);
  EXPECT_EQ(services->count("discord:kick"), 1u);
  EXPECT_EQ(followups->live_changes(Platform::Twitch), 1u);
  EXPECT_EQ(followups->live_changes(Platform::Kick), 1u);

  auto saved = store::load_stream_health(*engine.db());
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 1u);
  const golive::StreamHealthRecord& record = saved->front();
  EXPECT_EQ(record.id, "stream-" + std::to_string(record.started_at));
  EXPECT_EQ(record.platforms, (std::vector<Platform>{Platform::Twitch, Platform::Kick}));
  EXPECT_EQ(record.canvas, "1280x720");
  EXPECT_EQ(record.fps_target, 30u);
  EXPECT_EQ(record.encoder_id, "x264");
  EXPECT_EQ(record.sample_rate_hz, 48'000u);

  // A replayed report of a platform already live resets nothing and posts nothing.
  const std::int64_t started = *engine.read_pipeline_state()->session.started_at;
  ingest(online(Platform::Twitch, "on-3", EventOrigin::Replay));
  EXPECT_EQ(*engine.read_pipeline_state()->session.started_at, started);
  EXPECT_EQ(services->count("discord:twitch"), 1u);
  EXPECT_EQ(services->count("update_stream_labels"), 1u);
  EXPECT_EQ(followups->live_changes(Platform::Twitch), 2u);
  EXPECT_TRUE(drain(frames).empty());
}

// Each platform going off line drops its viewer count (announced as null beside the
// other stream platforms' counts); the last one closes the stream's statistics.
TEST_F(IntakeTest, PlatformsGoingOfflineAnnounceTheirViewers) {
  {
    auto config = engine.write_pipeline_state();
    for (Platform p : {Platform::Twitch, Platform::Kick, Platform::Facebook, Platform::YouTube}) config->live[p] = true;
    config->viewer_counts = {{Platform::Twitch, 10}, {Platform::Kick, 5}, {Platform::Facebook, 3}};
    config->session.started_at = 1000;
  }
  struct Step {
    Platform platform;
    const char* viewers;  // the "state" frame's member, or none
    std::size_t stats;
  };
  const Step steps[] = {
      {Platform::Kick, R"("viewers":{"kick":null,"twitch":10})", 0},
      {Platform::YouTube, nullptr, 0},
      {Platform::Facebook, R"("viewers":{"facebook":null,"twitch":10})", 0},
      {Platform::Twitch, R"("viewers":{"twitch":null})", 1},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(platform_name(s.platform));
    auto frames = engine.subscribe();
    ingest(offline(s.platform, ("off-" + std::to_string(++n)).c_str()));
    const auto sent = overlay_texts(drain(frames), false);
    EXPECT_EQ(count_containing(sent, "\"type\":\"state\""), s.viewers ? 1u : 0u);
    if (s.viewers) {
      EXPECT_EQ(count_containing(sent, s.viewers), 1u);
    }
    EXPECT_FALSE(engine.read_pipeline_state()->live.at(s.platform));
    EXPECT_EQ(services->count("publish_stream_stats"), s.stats);
  }
  EXPECT_EQ(services->chapters_since, std::vector<std::int64_t>{1000});
  EXPECT_EQ(services->count("ended_with_output"), 0u);
}

// YouTube ending without a session looks back 12 hours; output still running keeps the
// statistics open.
TEST_F(IntakeTest, LastPlatformEndsWhileOutputRuns) {
  engine.write_pipeline_state()->live[Platform::YouTube] = true;
  services->hub_publishing = true;
  const std::int64_t before = qv::now_ms();
  ingest(offline(Platform::YouTube, "off-yt"));
  const std::int64_t after = qv::now_ms();
  ASSERT_EQ(services->chapters_since.size(), 1u);
  EXPECT_GE(services->chapters_since[0], before - kChaptersLookBackMs);
  EXPECT_LE(services->chapters_since[0], after - kChaptersLookBackMs);
  EXPECT_EQ(services->count("ended_with_output"), 1u);
  EXPECT_EQ(services->count("publish_stream_stats"), 0u);

  // A replayed end changes the marks but never the stream.
  engine.write_pipeline_state()->live[Platform::Kick] = true;
  ingest(offline(Platform::Kick, "off-kick", EventOrigin::Replay));
  EXPECT_EQ(services->count("ended_with_output"), 1u);
}

Event chat_message(const char* source, const char* user_id, const char* text) {
  kinds::ChatMessage chat;
  chat.actor = viewer(Platform::Twitch, user_id, std::string("viewer_") + user_id);
  chat.content.text = text;
  return event_of(Platform::Twitch, std::move(chat), source);
}

// A deleted stored message loses its approval items, alerts and queued speech; one that
// was never stored only touches memory; both tell the chat overlays.
TEST_F(IntakeTest, DeletedMessageIsForgottenEverywhere) {
  ingest(chat_message("m1", "u1", "hello"));
  auto event_id = store::find_event_id(*engine.db(), Platform::Twitch, "m1");
  ASSERT_TRUE(event_id && *event_id);
  store::PendingSpeech item{"p1", **event_id, "hello", 1, "twitch", "viewer_u1", std::nullopt};
  ASSERT_TRUE(store::save_pending_speech(*engine.db(), item));
  services->calls.clear();

  struct Case {
    const char* message_id;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"m1", {"drop_queued:m1", "remove_event_alerts", "publish_tts_pending", "drop_queued:m1:event"}},
      {"m-never", {"drop_queued:m-never"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message_id);
    services->calls.clear();
    auto frames = engine.subscribe();
    ingest(event_of(Platform::Twitch, kinds::MessageDeleted{c.message_id}, "del-" + std::to_string(++n)));
    EXPECT_EQ(services->calls, c.calls);
    EXPECT_TRUE(engine.is_message_hidden(Platform::Twitch, c.message_id));
    const auto sent = overlay_texts(drain(frames), true);
    EXPECT_EQ(count_containing(sent, std::string(R"("message_id":")") + c.message_id + R"(","platform":"twitch")"), 1u);
  }
  auto pending = store::pending_speech_list(*engine.db());
  ASSERT_TRUE(pending);
  EXPECT_TRUE(pending->empty());
}

// Clears and bans: speech and store clean-ups need a user id; the highlight is matched by
// id, or by login (any case) when an id is missing.
TEST_F(IntakeTest, ClearedUserLosesHighlightAndSpeech) {
  struct Case {
    const char* name;
    bool ban;
    std::optional<std::string> id;
    const char* login;
    bool unhighlighted;
    std::size_t pending_drops;
    const char* user_id_json;
  };
  const Case cases[] = {
      {"ban by login only", true, std::nullopt, "Viewer_X", true, 0, R"("user_id":null)"},
      {"clear by id", false, "u9", "someone_else", true, 1, R"("user_id":"u9")"},
      {"ban of another id", true, "u8", "viewer_x", false, 1, R"("user_id":"u8")"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatHighlight shown;
    shown.platform = Platform::Twitch;
    shown.actor = viewer(Platform::Twitch, "u9", "viewer_x");
    *engine.state().chat_highlight.lock() = shown;
    services->calls.clear();
    auto frames = engine.subscribe();
    const Actor target = viewer(Platform::Twitch, c.id, c.login);
    EventKind kind = c.ban ? EventKind(kinds::Ban{target, std::nullopt, std::nullopt})
                           : EventKind(kinds::UserMessagesCleared{target});
    ingest(event_of(Platform::Twitch, std::move(kind), "clr-" + std::to_string(++n)));
    EXPECT_EQ(!engine.state().chat_highlight.lock()->has_value(), c.unhighlighted);
    EXPECT_EQ(services->count("drop_pending_user:" + c.id.value_or("")), c.pending_drops);
    const auto sent = overlay_texts(drain(frames), true);
    EXPECT_EQ(count_containing(sent, "\"type\":\"delete_user\""), 1u);
    EXPECT_EQ(count_containing(sent, c.user_id_json), 1u);
  }
}

TEST(AdBreakTest, BrbLastsFifteenSecondsToTenMinutes) {
  struct Case {
    std::uint32_t ad;
    std::uint32_t brb;
  };
  for (const Case& c : {Case{0, 15}, Case{5, 15}, Case{90, 90}, Case{600, 600}, Case{900, 600}}) {
    EXPECT_EQ(ad_break_brb_seconds(c.ad), c.brb) << c.ad;
  }
}

// Live events reach the ad-break BRB and the scene rules; backfilled ones never do.
TEST_F(IntakeTest, LiveEventsDriveTheScenes) {
  {
    auto scenes = engine.state().studio.scenes.lock();
    scenes->brb_on_ads = true;
    scenes->brb_scene = "Be right back";
    scenes->event_rules = {show::EventRule{}, show::EventRule{}};
  }
  services->rules_match = true;
  ingest(event_of(Platform::Twitch, kinds::AdBreak{5}, "ad-1"));
  ingest(event_of(Platform::Twitch, kinds::AdBreak{900}, "ad-2", EventOrigin::Backfill));
  ASSERT_EQ(services->ad_breaks.size(), 1u);
  EXPECT_EQ(services->ad_breaks[0].second, 15u);
  EXPECT_EQ(services->ad_breaks[0].first.brb_scene, "Be right back");
  EXPECT_EQ(services->rules_started, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(followups->running_rules(), (std::set<std::size_t>{0, 1}));

  services->rules_match = false;
  ingest(event_of(Platform::Twitch, kinds::AdBreak{60}, "ad-3"));
  EXPECT_EQ(services->rules_started.size(), 2u);
}

// A big raid is a moment: kept, published and marked; chat that passes is read aloud.
TEST_F(IntakeTest, MomentsAreKeptPublishedAndMarked) {
  kinds::Raid raid;
  raid.from = viewer(Platform::Twitch, "r1", "raider");
  raid.viewers = 40;
  ingest(event_of(Platform::Twitch, raid, "raid-1"));
  ASSERT_EQ(followups->recent_moments().size(), 1u);
  const RecentMoment moment = followups->recent_moments()[0];
  EXPECT_EQ(moment.kind, studio::MarkerKind::Raid);
  EXPECT_EQ(services->count("publish_moment:" + moment.label), 1u);
  ASSERT_EQ(services->marked.size(), 1u);
  EXPECT_EQ(services->marked[0], moment);

  ingest(chat_message("m2", "u2", "hi there"));
  EXPECT_EQ(services->count("speak_chat"), 1u);

  for (int i = 0; i < 60; ++i) followups->add_moment(RecentMoment{std::to_string(i)});
  const auto kept = followups->recent_moments();
  ASSERT_EQ(kept.size(), FollowupState::kRecentMomentsMax);
  EXPECT_EQ(kept.front().id, "10");
  EXPECT_EQ(kept.back().id, "59");
}

}  // namespace
}  // namespace qv::engine::test
