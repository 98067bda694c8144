#include "qv/engine/recap/end_credits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "recap_fixture.hpp"

namespace qv::engine::test {
namespace {

using show::CreditName;

class CreditsTest : public RecapTest {
 protected:
  // An older stream, then the last one: online at 1000, offline at 2500 and at 3000.
  void store_two_streams() {
    online(100);
    follow("OldFan", 150);
    offline(200);

    online(1000);
    follow("Ann", 1500);
    follow("Backfilled", 1600, Platform::Twitch, EventOrigin::Backfill);
    offline(2500);
    follow("Edge", 3000);
    offline(3000);
    follow("Late", 3001);

    chat(person("Bob", Platform::Twitch, roles::MODERATOR), 1200);
    chat(person("alice", Platform::Twitch, roles::MODERATOR), 1300);
    chat(person("ALICE", Platform::Twitch, roles::MODERATOR), 1400);
    chat(person("alice", Platform::Kick, roles::MODERATOR), 1350);
    chat(person("Caster", Platform::Twitch, roles::BROADCASTER | roles::MODERATOR), 1250);
    chat(person("ModBot", Platform::Twitch, roles::MODERATOR | roles::BOT), 1260);
    chat(person("Viewer", Platform::Twitch), 1270);
    chat(person("Early", Platform::Twitch, roles::MODERATOR), 900);
    chat(person("Zed", Platform::Twitch, roles::MODERATOR), 3000);
    chat(person("Night", Platform::Twitch, roles::MODERATOR), 3500);
  }

  show::Credits credits_now() {
    auto got = run(credits(*engine_));
    EXPECT_TRUE(got) << (got ? "" : got.error().text());
    return got ? *got : show::Credits{};
  }
};

std::vector<std::string> names(const std::vector<CreditName>& list) {
  std::vector<std::string> out;
  for (const auto& n : list) out.push_back(n.name);
  return out;
}

TEST_F(CreditsTest, TheLiveRollWinsWhileASessionShows) {
  store_two_streams();
  show::Credits with_follower;
  with_follower.followers.push_back({Platform::Kick, "LiveFan"});
  struct Case {
    const char* name;
    std::optional<std::int64_t> started_at;
    std::map<Platform, bool> live;
    show::Credits roll;
    bool rebuilt;
  } cases[] = {
      {"session started, nobody yet", 5000, {}, {}, false},
      {"no start, empty, one platform live",
       std::nullopt,
       {{Platform::Kick, false}, {Platform::Twitch, true}},
       {},
       false},
      {"no start, someone in a list", std::nullopt, {}, with_follower, false},
      {"nothing live at all", std::nullopt, {{Platform::Twitch, false}}, {}, true},
  };
  for (const auto& c : cases) {
    {
      auto state = engine_->write_pipeline_state();
      state->session.started_at = c.started_at;
      state->session.credits = c.roll;
      state->live = c.live;
    }
    const show::Credits got = credits_now();
    if (c.rebuilt) {
      EXPECT_EQ(got.started_at, 1000) << c.name;
      EXPECT_EQ(names(got.followers), (std::vector<std::string>{"Ann", "Edge"})) << c.name;
    } else {
      EXPECT_EQ(got, c.roll) << c.name;
    }
  }
}

TEST_F(CreditsTest, NoStreamEverGivesAnEmptyRoll) {
  follow("Someone", 10);
  EXPECT_EQ(credits_now(), show::Credits{});
}

TEST_F(CreditsTest, TheLastStreamIsRebuiltUpToItsOffline) {
  store_two_streams();
  const show::Credits got = credits_now();
  EXPECT_EQ(got.started_at, 1000);
  // Backfill and events after the last offline are left out; one at exactly that time stays.
  EXPECT_EQ(names(got.followers), (std::vector<std::string>{"Ann", "Edge"}));

  // Sorted without regard to case; one entry per platform and name; broadcaster bit
  // not tested; bots, plain viewers, and chat outside [online, offline) left out.
  ASSERT_EQ(got.mods.size(), 4u);
  const std::vector<CreditName> alices(got.mods.begin(), got.mods.begin() + 2);
  EXPECT_TRUE(std::ranges::count(alices, CreditName{Platform::Twitch, "alice"}) == 1 &&
              std::ranges::count(alices, CreditName{Platform::Kick, "alice"}) == 1)
      << names(got.mods)[0] << "," << names(got.mods)[1];
  EXPECT_EQ(got.mods[2], (CreditName{Platform::Twitch, "Bob"}));
  EXPECT_EQ(got.mods[3], (CreditName{Platform::Twitch, "Caster"}));
}

TEST_F(CreditsTest, OnlyTheFirst5000SupporterEventsCount) {
  online(10);
  const std::string whale = tip("Whale", 100, 20);
  exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
      "INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, actor_id, actor_name, "
      "data) SELECT 'copy' || i, platform, 'copy' || i, kind, origin, occurred_at, received_at, actor_id, "
      "actor_name, data FROM events, n WHERE events.id = '" +
      whale + "'");
  tip("Latecomer", 100, 30);
  const show::Credits got = credits_now();
  ASSERT_EQ(got.tippers.size(), 1u);
  EXPECT_EQ(got.tippers[0].name, "Whale");
  EXPECT_EQ(got.tippers[0].amounts, (std::vector<Money>{{500'000, "USD"}}));
}

TEST_F(CreditsTest, AStoreFailureIsReturned) {
  online(10);
  exec("DROP TABLE events");
  auto got = run(credits(*engine_));
  ASSERT_FALSE(got);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(got.error().kind)) << got.error().text();
}

}  // namespace
}  // namespace qv::engine::test
