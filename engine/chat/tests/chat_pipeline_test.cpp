#include <gtest/gtest.h>

#include <thread>

#include "chat_fixture.hpp"
#include "qv/core/engage/giveaway_check.hpp"
#include "qv/engine/chat/chat_pipeline.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/events/event_log.hpp"

namespace qv::engine::test {
namespace {

class PipelineTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    host->settings->live[Platform::Twitch] = true;
    host->settings->live[Platform::YouTube] = true;
  }

  // Stores the message as the intake would, then runs the chat step on it.
  ChatOutcome handle(Event e, IntakeState* intake_out = nullptr) {
    static int next = 0;
    e.id = "ev" + std::to_string(++next);
    e.received_at = e.occurred_at = host->clock;
    auto stored = store::insert_event(*db_, e);
    EXPECT_TRUE(stored) << stored.error().text();
    IntakeState intake;
    auto outcome = run(chat_message_pipeline(*host, e, intake));
    if (intake_out != nullptr) *intake_out = intake;
    return outcome;
  }

  void add_command(std::string name, std::string response, bool enabled = true) {
    bot::Command c;
    c.id = name;
    c.name = std::move(name);
    c.response = std::move(response);
    c.enabled = enabled;
    host->settings->commands.push_back(std::move(c));
  }

  // The chat texts sent on the platform, once `n` calls came in.
  std::vector<std::string> sent(RecordingConnector& c, std::size_t n) {
    EXPECT_TRUE(await_calls(c, n));
    std::vector<std::string> out;
    for (const auto& call : c.calls_of("send_chat")) out.push_back(call.args.at(0).value_or(""));
    return out;
  }
};

TEST_F(PipelineTest, NonChatEventPassesUntouched) {
  Event e;
  e.kind = kinds::Follow{};
  IntakeState intake;
  EXPECT_EQ(run(chat_message_pipeline(*host, e, intake)), ChatOutcome::pass());
  EXPECT_TRUE(host->steps.empty());
}

TEST_F(PipelineTest, FilterVerdictsActOnThePlatform) {
  struct Case {
    std::string name;
    bot::FilterAction action;
    std::string call;
    std::string first_arg;
  };
  const std::vector<Case> cases = {
      {"delete", bot::FilterAction::Delete, "delete_message", "m-badword-u1"},
      {"timeout", bot::FilterAction::Timeout, "timeout_user", "u1"},
      {"ban", bot::FilterAction::Ban, "ban_user", "u1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host = std::make_shared<TestHost>(db_);
    auto& twitch = host->connect(Platform::Twitch);
    host->settings->filter.words.list = {"badword"};
    host->settings->filter.words.lookalikes = false;
    host->settings->filter.words.action = c.action;
    EXPECT_EQ(handle(chat_event("badword")), ChatOutcome::removed());
    ASSERT_TRUE(await_calls(twitch, 1));
    const auto call = twitch.calls().at(0);
    EXPECT_EQ(call.op, c.call);
    EXPECT_EQ(call.args.at(0), c.first_arg);
    if (c.action == bot::FilterAction::Timeout) {
      EXPECT_EQ(call.args.at(1), "600");
    }
    EXPECT_EQ(host->hidden, (std::vector<std::pair<Platform, std::string>>{{Platform::Twitch, "m-badword-u1"}}));
    EXPECT_FALSE(host->saw("loyalty"));
  }
}

TEST_F(PipelineTest, TimeoutOnADisconnectedPlatformStillCountsAndHides) {
  host->settings->filter.words.list = {"badword"};
  host->settings->filter.words.lookalikes = false;
  host->settings->filter.words.action = bot::FilterAction::Timeout;
  EXPECT_EQ(handle(chat_event("badword")), ChatOutcome::removed());
  EXPECT_EQ(host->hidden.size(), 1u);
  EXPECT_EQ(scalar("SELECT timeouts FROM viewer_identities WHERE user_id = 'u1'"), 1);
}

TEST_F(PipelineTest, BanListCatchesALinkedAccountOnAnotherPlatform) {
  auto& youtube = host->connect(Platform::YouTube);
  bot::BanEntry entry;
  entry.platform = Platform::Twitch;
  entry.user_id = "t-9";
  entry.login = "troll";
  entry.linked = {{Platform::YouTube, "yt-9"}};
  host->settings->ban_list.entries.push_back(entry);
  add_command("!hi", "hello");
  EXPECT_EQ(handle(chat_event("!hi", "yt-9", 0, Platform::YouTube)), ChatOutcome::removed());
  ASSERT_TRUE(await_calls(youtube, 1));
  EXPECT_EQ(youtube.calls().at(0).text(), "ban_user(yt-9, on the Quorvel ban list)");
  EXPECT_EQ(youtube.calls_of("send_chat").size(), 0u);
}

TEST_F(PipelineTest, BanListMatchByNameWithoutUserIdOnlyHides) {
  auto& kick = host->connect(Platform::Kick);
  bot::BanEntry entry;
  entry.platform = Platform::Twitch;
  entry.user_id = "t-9";
  entry.login = "viewer_";
  host->settings->ban_list.entries.push_back(entry);
  host->settings->ban_list.match_names = true;
  EXPECT_EQ(handle(chat_event("hello", "", 0, Platform::Kick)), ChatOutcome::removed());
  EXPECT_EQ(host->hidden.size(), 1u);
  EXPECT_EQ(kick.calls().size(), 0u);
}

TEST_F(PipelineTest, PanicModeHoldsFirstTimersTheFilterPasses) {
  host->settings->panic_active = true;
  struct Case {
    std::string text;
    RoleFlags roles;
    ChatOutcome outcome;
  };
  host->settings->filter.words.list = {"badword"};
  host->settings->filter.words.lookalikes = false;
  const std::vector<Case> cases = {
      {"hello", roles::FIRST_TIME, ChatOutcome::held(std::string(kPanicHoldReason))},
      {"hello", roles::FIRST_TIME | roles::MODERATOR, ChatOutcome::pass()},
      {"hello", 0, ChatOutcome::pass()},
      {"badword", roles::FIRST_TIME, ChatOutcome::removed()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.roles));
    EXPECT_EQ(handle(chat_event(c.text, "p" + std::to_string(c.roles), c.roles)), c.outcome);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events WHERE held = 1 AND hidden = 1"), 1);
  EXPECT_EQ(host->remembered.size(), 1u);
}

TEST_F(PipelineTest, HoldThatCannotBeStoredIsStillHeld) {
  log::LogCapture logs;
  host->settings->panic_active = true;
  exec("DROP TABLE events");
  IntakeState intake;
  Event e = chat_event("hello", "u1", roles::FIRST_TIME);
  e.id = "missing";
  EXPECT_EQ(run(chat_message_pipeline(*host, e, intake)), ChatOutcome::held(std::string(kPanicHoldReason)));
  EXPECT_EQ(logs.with_message("couldn't hold a message").size(), 1u);
}

TEST_F(PipelineTest, OtherChannelsAndReplaysAreModeratedButNeverAnswered) {
  auto& twitch = host->connect(Platform::Twitch);
  add_command("!hi", "hello");
  Event relayed = chat_event("!hi", "u1");
  relayed.channel = EventChannel{Platform::Twitch, "c2", "other"};
  Event replay = chat_event("!hi", "u2");
  replay.origin = EventOrigin::Replay;
  IntakeState intake;
  EXPECT_EQ(handle(relayed), ChatOutcome::pass());
  host->steps.clear();
  EXPECT_EQ(handle(replay, &intake), ChatOutcome::pass());
  EXPECT_FALSE(intake.chatter);
  EXPECT_FALSE(host->saw("session"));
  handle(chat_event("!hi", "u3"));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"hello"});
}

TEST_F(PipelineTest, ReturningChatterAfterTheConfiguredDays) {
  handle(chat_event("first", "u1"));
  host->clock += 31 * 86'400'000LL;
  IntakeState intake;
  handle(chat_event("back again", "u1"), &intake);
  ASSERT_TRUE(intake.chatter);
  EXPECT_EQ(intake.chatter->kind, ChatterKind::Kind::Returning);
}

TEST_F(PipelineTest, CustomCommandAnswersAndDisabledOneDoesNotClaimBuiltIns) {
  auto& twitch = host->connect(Platform::Twitch);
  add_command("!discord", "Join us at {uptime_text}");
  add_command("!uptime", "custom uptime", false);
  host->settings->modules.uptime.enabled = true;
  host->builtin_reply = "live for a while";
  handle(chat_event("!discord", "u1"));
  handle(chat_event("!uptime", "u2"));
  EXPECT_EQ(sent(twitch, 2), (std::vector<std::string>{"Join us at We're not live right now.", "live for a while"}));
}

TEST_F(PipelineTest, ShoutoutCommandFillsTheGameTheTargetPlayed) {
  auto& twitch = host->connect(Platform::Twitch);
  add_command("!so2", "Follow {target}! {target_game_note}");
  twitch.push_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>("Chess"));
  twitch.push_answer<std::optional<std::string>>("lookup_user", std::optional<std::string>());
  handle(chat_event("!so2 @@friend", "u1"));
  handle(chat_event("!so2 nobody", "u2"));
  ASSERT_TRUE(await_calls(twitch, 4));
  EXPECT_EQ(twitch.calls_of("lookup_user").at(0).args.at(0), "friend");
  auto replies = sent(twitch, 4);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].substr(replies[0].find('!') + 1), " They were last playing Chess.");
  EXPECT_EQ(replies[1].find("playing"), std::string::npos);
}

TEST_F(PipelineTest, EnabledCustomCommandTakesABuiltInWord) {
  auto& twitch = host->connect(Platform::Twitch);
  add_command("!uptime", "custom uptime");
  handle(chat_event("!uptime", "u1"));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"custom uptime"});
  EXPECT_FALSE(host->saw("builtin"));
}

TEST_F(PipelineTest, BuiltInCooldownsPerCommandAndPerViewer) {
  host->settings->modules.dice.enabled = true;
  host->builtin_reply = "rolled";
  struct Step {
    std::string user;
    std::int64_t advance_ms;
    RoleFlags roles;
    bool runs;
  };
  const std::vector<Step> steps = {
      {"a", 0, 0, true},      {"a", 1'000, 0, false},  // the 3-second command-wide key
      {"a", 4'000, 0, false},                          // the 10-second per-viewer key...
      {"b", 1'000, 0, false},                          // ...whose refused try marked the command key
      {"m", 0, roles::MODERATOR, true},                // moderators skip cooldowns
  };
  for (const Step& s : steps) {
    host->clock += s.advance_ms;
    host->steps.clear();
    handle(chat_event("!dice", s.user, s.roles));
    EXPECT_EQ(host->saw("builtin"), s.runs) << s.user;
  }
}

TEST_F(PipelineTest, QuoteCommand) {
  auto& twitch = host->connect(Platform::Twitch);
  host->settings->modules.quotes.enabled = true;
  struct Case {
    std::string text;
    RoleFlags roles;
    std::string reply;  // empty: no answer
  };
  const std::vector<Case> cases = {
      {"!quote", roles::MODERATOR, "No quotes yet. Mods can add one with !quote add <text>."},
      {"!quote add   be kind  ", roles::MODERATOR, "Added quote #1."},
      {"!quote add sneaky", 0, ""},
      {"!quote #1", roles::MODERATOR, "Quote #1: \"be kind\" (Viewerm0, "},
      {"!quote 7", roles::MODERATOR, "There's no quote #7."},
      {"!quote remove #1", roles::MODERATOR, "Removed quote #1."},
      {"!quote remove 1", roles::MODERATOR, "There's no quote #1."},
      {"!quote remove x", roles::MODERATOR,
       "Use !quote for a random one, !quote 12 for number 12, and (mods) !quote add <text> or !quote remove 12."},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handle(chat_event(c.text, std::string(c.roles != 0 ? "m" : "v") + std::to_string(c.roles == 0 ? n : 0), c.roles));
    if (c.reply.empty()) continue;
    EXPECT_EQ(sent(twitch, ++n).back().substr(0, c.reply.size()), c.reply);
  }
  EXPECT_EQ(twitch.calls_of("send_chat").size(), n);
}

TEST_F(PipelineTest, StudioWordsAreConsumedOnlyWhenSwitchedOn) {
  host->settings->scenes.chat_enabled = true;
  host->settings->scenes.brb_scene = "BRB";
  handle(chat_event("!brb", "viewer"));
  handle(chat_event("!brb", "mod", roles::MODERATOR));
  handle(chat_event("!clip", "mod", roles::MODERATOR));
  handle(chat_event("!clip", "mod2", roles::MODERATOR));  // one clip per 20 s
  ASSERT_EQ(host->studio.size(), 2u);
  EXPECT_EQ(host->studio[0].kind, StudioChatRequest::Kind::Brb);
  EXPECT_EQ(host->studio[1], (StudioChatRequest{StudioChatRequest::Kind::Clip, "Clip by Viewermod"}));
  host->settings->scenes.brb_scene.reset();
  host->steps.clear();
  handle(chat_event("!brb", "viewer2"));
  EXPECT_TRUE(host->saw("smart_question"));  // went on to the auto-replies
}

TEST_F(PipelineTest, CounterCommands) {
  auto& twitch = host->connect(Platform::Twitch);
  host->state->counters.set_definitions({{"deaths", "!deaths", "{counter}: {count}", true}});
  struct Case {
    std::string text;
    RoleFlags roles;
    std::int64_t value;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"!deaths +", roles::MODERATOR, 1, "Deaths: 1"},
      {"!deaths -5", roles::MODERATOR, -4, "Deaths: -4"},
      {"!deaths set 10", roles::MODERATOR, 10, "Deaths: 10"},
      {"!deaths set 2000000000", roles::MODERATOR, 10,
       "Use !deaths to see it, !deaths + or !deaths - to change it, !deaths set 10, or !deaths reset."},
      {"!deaths reset", roles::MODERATOR, 0, "Deaths: 0"},
      {"!deaths +", 0, 0, "Deaths: 0"},  // viewers only look
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handle(chat_event(c.text, "u" + std::to_string(n), c.roles));
    EXPECT_EQ(sent(twitch, ++n).back(), c.reply);
    EXPECT_EQ(scalar("SELECT COALESCE(MAX(value), 0) FROM counters WHERE name = 'deaths'"), c.value);
  }
  host->clock += 1'000;
  handle(chat_event("!deaths", "u9"));  // inside the 3-second command cooldown
  host->clock += 60'000;
  handle(chat_event("!deaths", "u9"));
  EXPECT_EQ(sent(twitch, n + 1).size(), n + 1);
}

TEST_F(PipelineTest, CounterAtTheBoundStaysThere) {
  auto& twitch = host->connect(Platform::Twitch);
  host->state->counters.set_definitions({{"wins", "!wins", "{count}", true}});
  exec("INSERT INTO counters(name, value) VALUES ('wins', 1000000000)");
  auto frames = host->hub.subscribe_text();
  handle(chat_event("!wins +", "m", roles::MODERATOR));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"1000000000"});
  auto frame = frames.try_recv();
  ASSERT_TRUE(frame);
  EXPECT_NE((*frame)->find("\"type\":\"counter\""), std::string::npos);
}

TEST_F(PipelineTest, PointsCommands) {
  auto& twitch = host->connect(Platform::Twitch);
  handle(chat_event("hi", "t1"));  // the target has chatted
  exec("INSERT INTO loyalty_balances(viewer_id, points, updated_at) SELECT viewer_id, 50, 0 FROM viewer_identities "
       "WHERE user_id = 't1'");
  struct Case {
    std::string text;
    std::string user;
    RoleFlags roles;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"!points", "t1", 0, "@Viewert1, you have 50 points."},
      {"!addpoints @viewer_t1 25", "m", roles::MODERATOR, "Gave 25 points to Viewert1. They have 75 points now."},
      {"!removepoints @viewer_t1 500", "m", roles::MODERATOR, "Took 500 points from Viewert1. They have 0 points now."},
      {"!addpoints", "m", roles::MODERATOR, "Use !addpoints @name 100"},
      {"!addpoints @nobody 5", "m", roles::MODERATOR, "I haven't seen @nobody in chat yet."},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handle(chat_event(c.text, c.user, c.roles));
    EXPECT_EQ(sent(twitch, ++n).back(), c.reply);
  }
  handle(chat_event("!points", "t1"));  // within 15 s: no second answer
  handle(chat_event("!addpoints @viewer_t1 5", "t1"));  // not a mod: nothing
  host->clock += 15'000;
  handle(chat_event("!points", "t1"));
  EXPECT_EQ(sent(twitch, n + 1).back(), "@Viewert1, you have 0 points.");
  EXPECT_EQ(twitch.calls_of("send_chat").size(), n + 1);
}

TEST_F(PipelineTest, PointsBeyondTheCapAreRefused) {
  auto& twitch = host->connect(Platform::Twitch);
  handle(chat_event("hi", "t1"));
  exec("INSERT INTO loyalty_balances(viewer_id, points, updated_at) SELECT viewer_id, 1000000000000, 0 FROM "
       "viewer_identities WHERE user_id = 't1'");
  handle(chat_event("!addpoints @viewer_t1 1", "m", roles::MODERATOR));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"Viewert1 can't hold any more points."});
}

TEST_F(PipelineTest, PointsOffOrClaimedByACustomCommand) {
  auto& twitch = host->connect(Platform::Twitch);
  add_command("!points", "custom points");
  handle(chat_event("!points", "u1"));
  host->settings->commands.clear();
  host->settings->loyalty.enabled = false;
  host->steps.clear();
  handle(chat_event("!points", "u2"));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"custom points"});
  EXPECT_TRUE(host->saw("smart_question"));
}

TEST_F(PipelineTest, ChatVotesCountOnlyWhereThePollTakesChat) {
  auto draft = engage::check_poll("Best?", {"a", "b", "c"}, std::nullopt, true);
  ASSERT_TRUE(draft);
  auto poll = engage::Poll::create("p1", *draft, host->clock);
  poll.platforms.push_back({Platform::Twitch, PollPlatformMode::Native});
  poll.platforms.push_back({Platform::Kick, PollPlatformMode::Chat});
  host->state->polls.poll = poll;
  host->settings->live[Platform::Kick] = true;
  handle(chat_event("!VOTE #2", "t1", 0, Platform::Twitch));
  handle(chat_event("!VOTE #2", "k1", 0, Platform::Kick));
  handle(chat_event("!vote 123", "k2", 0, Platform::Kick));
  handle(chat_event("!vote two", "k3", 0, Platform::Kick));
  EXPECT_EQ(host->state->polls.poll->voters.size(), 1u);
  EXPECT_TRUE(host->state->polls.dirty);

  log::LogCapture logs;
  handle(chat_event("!vote 0", "k4", 0, Platform::Kick));
  auto refused = logs.with_message("vote not counted");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].field("refused"), "NoSuchOption");
}

TEST_F(PipelineTest, GiveawayEntriesChargePointsOnceAndTellThePoorOnce) {
  auto& twitch = host->connect(Platform::Twitch);
  auto draft = engage::check_giveaway("A prize", "!join", 10, true);
  ASSERT_TRUE(draft);
  host->state->giveaway.state.current = engage::Giveaway::create("g1", *draft, host->clock);
  handle(chat_event("hi", "rich"));
  exec("INSERT INTO loyalty_balances(viewer_id, points, updated_at) SELECT viewer_id, 100, 0 FROM viewer_identities "
       "WHERE user_id = 'rich'");
  handle(chat_event("!join", "rich", roles::SUBSCRIBER));
  handle(chat_event("!join", "rich", roles::SUBSCRIBER));
  handle(chat_event("!join", "poor"));
  handle(chat_event("!join", "poor"));
  handle(chat_event("!join", "boss", roles::BROADCASTER));
  const auto& g = *host->state->giveaway.state.current;
  ASSERT_EQ(g.entries.size(), 1u);
  EXPECT_EQ(g.entries[0].tickets, 2);
  EXPECT_EQ(scalar("SELECT points FROM loyalty_balances JOIN viewer_identities USING (viewer_id) WHERE user_id = 'rich'"),
            90);
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"@Viewerpoor, entering costs 10 points and you have 0 points."});
}

TEST_F(PipelineTest, AutoReplyBudgetAndEchoes) {
  auto& youtube = host->connect(Platform::YouTube);
  bot::AutoReply rule;
  rule.id = "r1";
  rule.name = "game";
  rule.match = {bot::MatchKind::Contains, "what game", false};
  rule.reply = "Playing {game}";
  rule.cooldown_s = 5;
  rule.user_cooldown_s = 0;
  host->state->set_autoreplies({rule});
  log::LogCapture logs;
  for (int i = 0; i < 3; ++i) {
    host->clock += 6'000;  // past the rule's shortest cooldown
    handle(chat_event("what game is this", "y" + std::to_string(i), 0, Platform::YouTube));
  }
  EXPECT_EQ(sent(youtube, 2), (std::vector<std::string>{"Playing something fun", "Playing something fun"}));
  EXPECT_EQ(logs.with_message("auto-reply budget used up").size(), 1u);
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "smart_question"), 1);
}

TEST_F(PipelineTest, RateLimitedAutoReplyPausesThatPlatform) {
  auto& twitch = host->connect(Platform::Twitch);
  host->connect(Platform::Kick);
  host->settings->live[Platform::Kick] = true;
  bot::AutoReply rule;
  rule.id = "r1";
  rule.name = "hello";
  rule.match = {bot::MatchKind::Word, "hello", false};
  rule.reply = "Hi {user}!";
  rule.cooldown_s = 5;
  rule.user_cooldown_s = 0;
  host->state->set_autoreplies({rule});
  twitch.push_answer<void>("send_chat", fail(twitch.error(ConnectorError::RateLimited{20})));
  handle(chat_event("hello", "a"));
  ASSERT_TRUE(await_calls(twitch, 1));
  // The pause lands when the refused post comes back.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto paused = [&] {
    std::lock_guard lock(host->state->budget_mutex);
    return host->state->budget.remaining(Platform::Twitch, host->clock) == 0;
  };
  while (!paused() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(paused());
  host->clock += 10'000;
  handle(chat_event("hello", "b"));
  handle(chat_event("hello", "c", 0, Platform::Kick));
  EXPECT_EQ(twitch.calls_of("send_chat").size(), 1u);
  EXPECT_TRUE(await_calls(*host->connectors[Platform::Kick], 1));
  host->clock += 10'000;
  handle(chat_event("hello", "d"));
  EXPECT_EQ(sent(twitch, 2).back(), "Hi Viewerd!");
}

TEST_F(PipelineTest, NoAutoRepliesDuringPanicOrForTheBotsOwnEcho) {
  auto& twitch = host->connect(Platform::Twitch);
  bot::AutoReply rule;
  rule.id = "r1";
  rule.name = "hello";
  rule.match = {bot::MatchKind::Contains, "hello", false};
  rule.reply = "hello friend";
  rule.cooldown_s = 5;
  rule.user_cooldown_s = 0;
  host->state->set_autoreplies({rule});
  handle(chat_event("hello", "a"));
  EXPECT_EQ(sent(twitch, 1), std::vector<std::string>{"hello friend"});
  host->clock += 6'000;
  handle(chat_event("Hello  friend", "botacct"));  // the platform echoing our post
  host->settings->panic_active = true;
  host->clock += 6'000;
  handle(chat_event("hello", "b"));
  EXPECT_EQ(twitch.calls_of("send_chat").size(), 1u);
  EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "smart_question"), 2);
}

}  // namespace
}  // namespace qv::engine::test
