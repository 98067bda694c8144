#include "qv/engine/recap/stream_recap.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "recap_fixture.hpp"

namespace qv::engine::test {
namespace {

using show::Tally;

class StreamRecapTest : public RecapTest {
 protected:
  // An older stream (online 100, offline 200), then the last one: online at 1000,
  // offline at 2000 and 2500, and one follow after that.
  void store_two_streams() {
    online(100);
    follow("Old", 150);
    offline(200);

    online(1000);
    follow("Ann", 1100);
    subscribe("Sam", 3, 1200);
    tip("Tia", 500, 1300);
    for (int i = 0; i < 3; ++i) chat(person("Chatty"), 1400 + i);
    chat(person("Quiet"), 1410);
    for (int i = 0; i < 5; ++i) chat(person("Caster", Platform::Twitch, roles::BROADCASTER), 1420 + i);
    offline(2000);
    offline(2500);
    follow("After", 2600);
  }

  void running_session(std::int64_t started_at) {
    auto state = engine_->write_pipeline_state();
    SessionTally& tally = state->session;
    tally.started_at = started_at;
    tally.follows = 7;
    tally.subs = 3;
    tally.tips = {{900, "USD"}, {200, "EUR"}};
    tally.bits = 100;
    tally.chat_lines = {{Platform::Twitch, 4}, {Platform::Kick, 2}};
    tally.peak_viewers = 42;
    state->live = {{Platform::YouTube, false}, {Platform::Twitch, true}};
  }

  show::Recap recap_of(std::optional<std::int64_t> since) {
    auto got = run(recap(*engine_, since));
    EXPECT_TRUE(got) << (got ? "" : got.error().text());
    return got ? *got : show::Recap{};
  }
};

std::vector<std::string> follower_names(const show::Recap& r) {
  std::vector<std::string> out;
  for (const auto& f : r.new_followers) out.push_back(f.name);
  return out;
}

TEST_F(StreamRecapTest, AfterARestartTheLastStreamIsRecapped) {
  store_two_streams();
  const show::Recap r = recap_of(std::nullopt);
  EXPECT_EQ(r.started_at, 1000);
  EXPECT_EQ(r.ended_at, 2500);
  EXPECT_FALSE(r.live);
  // Counted from the events, including one after the end.
  EXPECT_EQ(r.follows, 2u);
  EXPECT_EQ(follower_names(r), (std::vector<std::string>{"Ann", "After"}));
  EXPECT_EQ(r.subs, 1u);
  EXPECT_EQ(r.tips, (Tally{{"USD", 500}}));
  EXPECT_EQ(r.messages, 9u);
  EXPECT_EQ(r.peak_viewers, 0u);
  // The broadcaster's chat counts as messages but not among the top chatters.
  EXPECT_EQ(r.top_chatters, (std::vector<show::TopChatter>{{"Chatty", 3}, {"Quiet", 1}}));
  EXPECT_EQ(r.thanks, (std::vector<std::string>{"Sam", "Tia", "Ann", "After"}));
}

TEST_F(StreamRecapTest, TheRunningSessionUsesItsOwnFigures) {
  store_two_streams();
  running_session(1000);
  struct Case {
    const char* name;
    std::optional<std::int64_t> since;
    bool live_figures;
  } cases[] = {
      {"no since", std::nullopt, true}, {"since the session's start", 1000, true}, {"another start", 100, false}};
  for (const auto& c : cases) {
    const show::Recap r = recap_of(c.since);
    EXPECT_EQ(r.started_at, c.since.value_or(1000)) << c.name;
    EXPECT_EQ(r.ended_at, std::nullopt) << c.name;
    EXPECT_TRUE(r.live) << c.name;
    if (c.live_figures) {
      EXPECT_EQ(r.follows, 7u) << c.name;
      EXPECT_EQ(r.subs, 3u) << c.name;
      EXPECT_EQ(r.tips, (Tally{{"USD", 900}, {"EUR", 200}})) << c.name;
      EXPECT_EQ(r.bits, 100u) << c.name;
      EXPECT_EQ(r.messages, 6u) << c.name;
      EXPECT_EQ(r.peak_viewers, 42u) << c.name;
      EXPECT_EQ(follower_names(r), (std::vector<std::string>{"Ann", "After"})) << c.name;
    } else {
      EXPECT_EQ(r.follows, 3u) << c.name;
      EXPECT_EQ(r.subs, 1u) << c.name;
      EXPECT_EQ(r.tips, (Tally{{"USD", 500}})) << c.name;
      EXPECT_EQ(r.bits, 0u) << c.name;
      EXPECT_EQ(r.messages, 9u) << c.name;
      EXPECT_EQ(r.peak_viewers, 0u) << c.name;
    }
  }
}

TEST_F(StreamRecapTest, NothingToRecapGivesEmptyFigures) {
  struct Case {
    const char* name;
    bool stored;
    std::optional<std::int64_t> since;
  } cases[] = {{"no stream ever", false, std::nullopt}, {"since after every event", true, 10'000}};
  for (const auto& c : cases) {
    if (c.stored && stored_ == 0) store_two_streams();
    const show::Recap r = recap_of(c.since);
    show::Recap empty;
    empty.started_at = c.since;
    EXPECT_EQ(r, empty) << c.name;
  }
}

TEST_F(StreamRecapTest, AStoreFailureIsReturned) {
  online(10);
  exec("DROP TABLE events");
  for (const std::optional<std::int64_t> since : {std::optional<std::int64_t>(), std::optional<std::int64_t>(10)}) {
    auto got = run(recap(*engine_, since));
    ASSERT_FALSE(got);
    EXPECT_TRUE(std::holds_alternative<EngineError::Store>(got.error().kind)) << got.error().text();
  }
}

}  // namespace
}  // namespace qv::engine::test
