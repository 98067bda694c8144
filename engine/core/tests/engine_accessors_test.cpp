// The engine's accessors over a test-built engine on a real database: frames, hidden
// messages and the highlight, connectors and status, the event queue, addresses, and
// the small rules kept with the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_test_support.hpp"
#include "qv/connector/testkit/fake_connector.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine::test {
namespace {

using Accessors = EngineTest;

std::vector<std::string> drain(FrameHub::TextReceiver& rx) {
  std::vector<std::string> out;
  while (true) {
    auto got = rx.try_recv();
    if (!got) break;
    out.push_back(**got);
  }
  return out;
}

std::vector<LiveFrame> drain(FrameHub::FrameReceiver& rx) {
  std::vector<LiveFrame> out;
  while (true) {
    auto got = rx.try_recv();
    if (!got) break;
    out.push_back(**got);
  }
  return out;
}

ChatHighlight highlight_of(Platform platform, std::string event_id, std::optional<std::string> source_id,
                           std::string author) {
  ChatHighlight h;
  h.id = "h1";
  h.event_id = std::move(event_id);
  h.source_id = std::move(source_id);
  h.platform = platform;
  h.actor.platform = platform;
  h.actor.id = std::move(author);
  return h;
}

TEST_F(Accessors, SequenceStartsFromTheClockAndFramesReplayThroughTheEngine) {
  const std::int64_t before = now_ms();
  Engine engine = make_engine();
  const std::uint64_t first = engine.next_seq();
  EXPECT_GE(first, static_cast<std::uint64_t>(before) * 1000);
  EXPECT_EQ(engine.next_seq(), first + 1);

  // Nobody subscribed: the buffered frame is still kept for replay.
  engine.publish_buffered(first, make_frame_text("a"));
  auto rx = engine.subscribe_text();
  engine.publish_buffered(first + 1, make_frame_text("b"));
  engine.broadcast(make_frame_text("live-only"));

  EXPECT_EQ(drain(rx), (std::vector<std::string>{"b", "live-only"}));
  auto since = engine.frames_since(first - 1);
  ASSERT_EQ(since.texts.size(), 2U);
  EXPECT_EQ(*since.texts[0], "a");
  EXPECT_EQ(*since.texts[1], "b");
  EXPECT_FALSE(since.gap);
}

TEST_F(Accessors, HiddenMessagesKeepTheNewest2000) {
  Engine engine = make_engine();
  engine.mark_message_hidden(Platform::Twitch, "m0");
  engine.mark_message_hidden(Platform::Twitch, "m0");
  EXPECT_EQ(engine.state().hidden_messages.size(), 1U);
  EXPECT_FALSE(engine.is_message_hidden(Platform::YouTube, "m0"));

  for (int i = 1; i <= 2000; ++i) engine.remember_hidden_message(Platform::Twitch, "m" + std::to_string(i));
  EXPECT_FALSE(engine.is_message_hidden(Platform::Twitch, "m0"));
  EXPECT_TRUE(engine.is_message_hidden(Platform::Twitch, "m1"));
  EXPECT_TRUE(engine.is_message_hidden(Platform::Twitch, "m2000"));
  EXPECT_EQ(engine.state().hidden_messages.size(), 2000U);

  engine.unmark_message_hidden(Platform::Twitch, "m5");
  EXPECT_FALSE(engine.is_message_hidden(Platform::Twitch, "m5"));

  // Hidden again: it stays until 2000 keys newer than this second marking came, even
  // though its first entry leaves the list earlier.
  engine.mark_message_hidden(Platform::Twitch, "m5");
  for (int i = 2001; i <= 3000; ++i) engine.remember_hidden_message(Platform::Twitch, "m" + std::to_string(i));
  EXPECT_FALSE(engine.is_message_hidden(Platform::Twitch, "m4"));
  EXPECT_TRUE(engine.is_message_hidden(Platform::Twitch, "m5"));
  EXPECT_EQ(engine.state().hidden_messages.size(), 2000U);
}

TEST_F(Accessors, HidingTheHighlightedMessageClearsItOnce) {
  struct Case {
    const char* name;
    Platform hide_on;
    std::string hide_id;
    std::optional<std::string> source_id;
    bool cleared;
  };
  const Case cases[] = {
      {"by platform message id", Platform::Twitch, "src-1", "src-1", true},
      {"by event id", Platform::Twitch, "ev-1", "src-1", true},
      {"by event id without a platform id", Platform::Twitch, "ev-1", std::nullopt, true},
      {"same id on another platform", Platform::YouTube, "src-1", "src-1", false},
      {"another message", Platform::Twitch, "src-2", "src-1", false},
      {"empty id", Platform::Twitch, "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine = make_engine();
    engine.state().chat_highlight.set(highlight_of(Platform::Twitch, "ev-1", c.source_id, "u1"));
    auto live = engine.subscribe_text();
    auto overlays = engine.subscribe();

    engine.hide_message(c.hide_on, c.hide_id);

    EXPECT_EQ(!engine.state().chat_highlight.get().has_value(), c.cleared);
    EXPECT_EQ(engine.is_message_hidden(c.hide_on, c.hide_id), !c.hide_id.empty());
    const auto texts = drain(live);
    const auto frames = drain(overlays);
    if (!c.cleared) {
      EXPECT_TRUE(texts.empty());
      EXPECT_TRUE(frames.empty());
      continue;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{R"({"data":{"highlight":null},"type":"chat_highlight","v":1})"}));
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].target, FrameTarget(target::Widget{widget_kind::chat_highlight}));
    EXPECT_EQ(*frames[0].text, R"({"data":{"chat_highlight":null},"seq":)" + std::to_string(frames[0].seq) +
                                   R"(,"type":"state","v":1})");
  }
}

TEST_F(Accessors, HidingAUsersMessagesTakesOnlyTheirsOffTheHighlight) {
  Engine engine = make_engine();
  engine.state().chat_highlight.set(highlight_of(Platform::Kick, "ev-1", "src-1", "u1"));
  engine.hide_user_messages(Platform::Kick, "u2");
  engine.hide_user_messages(Platform::Twitch, "u1");
  EXPECT_TRUE(engine.state().chat_highlight.get().has_value());
  engine.hide_user_messages(Platform::Kick, "u1");
  EXPECT_FALSE(engine.state().chat_highlight.get().has_value());
  // The in-memory set is left alone.
  EXPECT_EQ(engine.state().hidden_messages.size(), 0U);
}

Event chat(std::string id, std::string source_id, std::string user, std::int64_t at) {
  kinds::ChatMessage m;
  m.actor.platform = Platform::Twitch;
  m.actor.id = std::move(user);
  m.actor.display_name = "someone";
  m.content.text = "hi";
  Event e;
  e.id = std::move(id);
  e.platform = Platform::Twitch;
  e.source_id = std::move(source_id);
  e.occurred_at = at;
  e.received_at = at;
  e.kind = std::move(m);
  return e;
}

std::vector<std::string> hidden_ids(store::Db& db) {
  return db.read_connection([](store::Connection& c) {
    std::vector<std::string> ids;
    for (const char* id : {"e1", "e2", "e3", "e4"}) {
      auto row = c.query_row(std::string("SELECT hidden FROM events WHERE id = '") + id + "'");
      if (row && *row && (*row)->int64(0).value_or(0) == 1) ids.emplace_back(id);
    }
    return ids;
  });
}

TEST_F(Accessors, HidingMarksTheStoredEventsInTheBackground) {
  Engine engine = make_engine();
  const std::int64_t now = now_ms();
  for (const Event& e : {chat("e1", "src-1", "u1", now), chat("e2", "src-2", "u2", now - 1000),
                         chat("e3", "src-3", "u2", now - 25 * 3'600'000), chat("e4", "src-4", "u3", now)}) {
    ASSERT_TRUE(store::insert_event(*engine.db(), e));
  }

  engine.hide_message(Platform::Twitch, "src-1");
  engine.hide_user_messages(Platform::Twitch, "u2");
  run(engine.tasks_idle());

  // u2's message older than a day stays visible, and so does everyone else's.
  EXPECT_EQ(hidden_ids(*engine.db()), (std::vector<std::string>{"e1", "e2"}));
}

TEST_F(Accessors, RemovingAConnectorMarksItOffAndSendsTheViewerMap) {
  Engine engine = make_engine();
  {
    auto config = engine.write_pipeline_state();
    config->viewer_counts = {{Platform::Twitch, 12}, {Platform::YouTube, 40}, {Platform::Facebook, 7}};
    config->viewer_flags = {{Platform::YouTube, 1}};
  }
  auto status = engine.watch_status_changes();
  auto live = engine.subscribe_text();
  auto overlays = engine.subscribe();

  engine.remove_connector(Platform::YouTube);

  const auto frames = drain(overlays);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].target, FrameTarget(target::All{}));
  EXPECT_NE(frames[0].text->find(R"("data":{"viewers":{"twitch":12,"youtube":null}})"), std::string::npos)
      << *frames[0].text;
  const auto texts = drain(live);
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_NE(texts[0].find(R"("youtube":{"account":null,"detail":null,"last_event_at":null,"state":"off"})"),
            std::string::npos)
      << texts[0];
  EXPECT_TRUE(status.has_changed());
  {
    auto config = engine.read_pipeline_state();
    EXPECT_FALSE(config->viewer_counts.contains(Platform::YouTube));
    EXPECT_FALSE(config->viewer_flags.contains(Platform::YouTube));
  }
  EXPECT_EQ(engine.connector_generation(Platform::YouTube), 1U);

  // No count for the platform: no viewer frame, but the status still goes out.
  engine.remove_connector(Platform::Kick);
  EXPECT_TRUE(drain(overlays).empty());
  EXPECT_EQ(drain(live).size(), 1U);
  EXPECT_EQ(engine.connector_generation(Platform::Kick), 1U);
}

TEST_F(Accessors, ConnectorGenerationsCountOnlyTwitchYouTubeAndKick) {
  Engine engine = make_engine();
  for (Platform p : kAllPlatforms) engine.remove_connector(p);
  for (Platform p : kAllPlatforms) {
    const bool counted = p == Platform::Twitch || p == Platform::YouTube || p == Platform::Kick;
    EXPECT_EQ(engine.connector_generation(p), counted ? 1U : 0U) << platform_name(p);
  }
  EXPECT_TRUE(engine.connectors().empty());
  EXPECT_EQ(engine.connector(Platform::Twitch), nullptr);
}

TEST_F(Accessors, SettingAConnectorReplacesTheOneOfItsPlatform) {
  Engine engine = make_engine();
  auto status = engine.watch_status_changes();
  auto first = std::make_shared<testkit::FakeConnector>(Platform::Kick);
  auto second = std::make_shared<testkit::FakeConnector>(Platform::Kick);
  auto tips = std::make_shared<testkit::FakeConnector>(Platform::Facebook);
  engine.set_connector(first);
  engine.set_connector(tips);
  engine.set_connector(second);

  EXPECT_EQ(engine.connector(Platform::Kick), second);
  EXPECT_EQ(engine.connectors(), (std::vector<std::shared_ptr<Connector>>{second, tips}));
  EXPECT_EQ(engine.connector_generation(Platform::Kick), 2U);
  EXPECT_EQ(engine.connector_generation(Platform::Facebook), 0U);
  EXPECT_EQ(status.borrow_and_update(), 3U);

  engine.remove_connector(Platform::Kick);
  EXPECT_EQ(engine.connector(Platform::Kick), nullptr);
  EXPECT_EQ(engine.connector_generation(Platform::Kick), 3U);
}

TEST_F(Accessors, StatusChangesWakeWatchers) {
  Engine engine = make_engine();
  auto rx = engine.watch_status_changes();
  engine.notify_status_changed();
  engine.notify_status_changed();
  EXPECT_TRUE(rx.has_changed());
  EXPECT_EQ(rx.borrow_and_update(), 2U);
  EXPECT_FALSE(rx.has_changed());
}

TEST_F(Accessors, EventsReachTheQueueUntilItsReceiverIsGone) {
  Engine engine = make_engine();
  auto rx = engine.take_event_receiver();
  ASSERT_TRUE(rx);
  EXPECT_FALSE(engine.take_event_receiver());

  Event event;
  event.id = "e1";
  auto sent = run(engine.send_to_worker(event));
  ASSERT_TRUE(sent) << sent.error().text();
  auto got = rx->try_recv();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->id, "e1");

  rx.reset();
  auto refused = run(engine.send_to_worker(event));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError(EngineError::Unavailable{"the engine is shutting down"}));
}

TEST_F(Accessors, AddressesAndRelay) {
  Engine engine = make_engine();
  EXPECT_EQ(engine.base_url(), "http://127.0.0.1:47820");
  struct Case {
    const char* in;
    const char* stored;
  };
  const Case cases[] = {
      {"http://127.0.0.1:47823", "http://127.0.0.1:47823"},
      {"http://127.0.0.1:47823//", "http://127.0.0.1:47823"},
      {"///", ""},
  };
  for (const Case& c : cases) {
    engine.set_base_url(c.in);
    EXPECT_EQ(engine.base_url(), c.stored) << c.in;
  }

  auto no_relay = engine.relay_base_url();
  ASSERT_FALSE(no_relay);
  EXPECT_EQ(no_relay.error(), EngineError(EngineError::Unavailable{
                                  "This build of Quorvel has no relay set up, so Kick, Facebook and tips can't work."}));
  EngineTestOptions options;
  options.credentials.relay_url = "https://relay.test";
  Engine with_relay = make_engine(std::move(options));
  EXPECT_EQ(with_relay.relay_base_url().value(), "https://relay.test");
}

TEST_F(Accessors, StudioHostIsUnavailableUntilSet) {
  Engine engine = make_engine();
  auto missing = engine.studio_host();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().status, 422);
  EXPECT_EQ(missing.error().code, "studio_unavailable");
  EXPECT_EQ(missing.error().message, "The Studio runs in the Quorvel app on your computer. Open Quorvel there.");
}

TEST_F(Accessors, SettingsAreCopiedFromTheSharedRecord) {
  Engine engine = make_engine();
  settings::EngineSettings next = engine.settings();
  next.keep_chat_days = 9;
  engine.replace_settings(next);
  EXPECT_EQ(engine.settings().keep_chat_days, 9U);
  EXPECT_EQ(engine.read_pipeline_state()->bot.settings.keep_chat_days, 9U);
}

TEST_F(Accessors, ListsConnectedAccountsInPlatformOrder) {
  Engine engine = make_engine();
  for (const char* platform : {"youtube", "twitch"}) {
    store::AccountRecord account{.platform = platform, .user_id = "u", .login = "l", .display_name = "d"};
    ASSERT_TRUE(store::save_account(*engine.db(), account));
  }
  auto accounts = run(engine.list_accounts());
  ASSERT_TRUE(accounts) << accounts.error().text();
  ASSERT_EQ(accounts->size(), 2U);
  EXPECT_EQ((*accounts)[0].platform, "twitch");
  EXPECT_EQ((*accounts)[1].platform, "youtube");
}

TEST_F(Accessors, AWeakHandleDoesNotKeepTheEngine) {
  WeakEngine weak;
  {
    Engine engine = make_engine();
    weak = engine.downgrade();
    EXPECT_TRUE(weak.upgrade());
  }
  EXPECT_FALSE(weak.upgrade());
}

TEST_F(Accessors, AttachedServicesAreFoundByTypeAndGoWithTheEngine) {
  struct Queue {
    int id = 0;
  };
  struct Other {};
  std::weak_ptr<Queue> gone;
  {
    Engine engine = make_engine();
    EXPECT_EQ(engine.state().services.get<Queue>(), nullptr);
    engine.state().services.put(std::make_shared<Queue>(Queue{1}));
    engine.state().services.put(std::make_shared<Queue>(Queue{2}));
    auto found = engine.state().services.get<Queue>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, 2);
    EXPECT_EQ(engine.state().services.get<Other>(), nullptr);
    gone = found;
  }
  EXPECT_TRUE(gone.expired());
}

TEST(EngineRules, HubNamesSortMainVerticalTwitchEbOthersLight) {
  std::vector<std::string> names{"light", "backup", "main", "twitch_eb", "alt", "vertical"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return hub_name_less(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"main", "vertical", "twitch_eb", "alt", "backup", "light"}));
  EXPECT_TRUE(hub_name_less("ab", "abc"));
  EXPECT_TRUE(hub_name_less("Main", "light"));  // case matters: "Main" is an other name
}

TEST(EngineRules, LibraryNames) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"  Nine char  ", true}, {std::string(100, 'x'), true},  {"", false},
      {"   ", false},          {std::string(101, 'x'), false}, {"a\tb", false},
      {"a\xC2\x85" "b", false}, {"\xC3\xA9t\xC3\xA9", true},
  };
  for (const Case& c : cases) {
    auto checked = check_library_name(c.name);
    EXPECT_EQ(checked.has_value(), c.ok) << c.name;
    if (!checked) {
      EXPECT_EQ(checked.error(), EngineError(EngineError::Invalid{"name: 1 to 100 characters."}));
    }
  }
}

}  // namespace
}  // namespace qv::engine::test
