// Sample events for test alerts, sample actors, and media references of look content.
#include "qv/core/alerts/test_events.hpp"

#include <gtest/gtest.h>

#include "qv/core/alerts/alert_match.hpp"
#include "qv/core/alerts/media_refs.hpp"
#include "qv/json/parse.hpp"

namespace qv::alerts {
namespace {

TEST(TestEvents, KindsAndPlatforms) {
  using P = Platform;
  struct Case {
    const char* kind;
    Platform platform;
    bool made;
  };
  const Case cases[] = {
      {"follow", P::Twitch, true},
      {"follow", P::YouTube, false},
      {"follow", P::Facebook, false},
      {"gift_batch", P::YouTube, true},
      {"gift_batch", P::Facebook, false},
      {"paid_message", P::Twitch, false},
      {"paid_message", P::YouTube, true},
      {"subscription", P::YouTube, true},
      {"platform_gift", P::Kick, true},
      {"raid", P::Kick, true},
      {"reward_redemption", P::YouTube, false},
      {"Follow", P::Twitch, false},
      {"tip", P::Twitch, true},
      {"tip", P::Quorvel, true},
  };
  for (const Case& c : cases) {
    const auto e = demo_event(c.kind, c.platform, 1234);
    EXPECT_EQ(e.has_value(), c.made) << c.kind;
    if (!e) continue;
    EXPECT_EQ(e->origin, EventOrigin::Test);
    EXPECT_EQ(e->occurred_at, 1234);
    EXPECT_EQ(e->received_at, 1234);
    EXPECT_TRUE(e->id.empty());
    EXPECT_EQ(event_type_name(event_type(e->kind)), c.kind);
    // every sample can raise an alert, and its platform produces that kind
    EXPECT_TRUE(can_alert(*e)) << c.kind;
    const auto ps = alert_kind_platforms(c.kind);
    EXPECT_NE(std::find(ps.begin(), ps.end(), e->platform), ps.end()) << c.kind;
  }
  const auto t = demo_event("tip", P::Twitch, 0);
  EXPECT_EQ(t->platform, P::Tips);
  const auto& tip = std::get<kinds::Tip>(t->kind);
  EXPECT_EQ(tip.actor.platform, P::Tips);
  EXPECT_EQ(tip.money, (Money{50000, "INR"}));
  EXPECT_EQ(tip.status, PaymentStatus::Captured);
  const auto m = demo_event("subscription", P::YouTube, 0);
  EXPECT_EQ(std::get<kinds::Subscription>(m->kind).tier, Tier(TierLevel{"lvl1", "Member"}));
}

TEST(TestEvents, Actors) {
  const Actor a = make_actor(Platform::Kick, "NovaRiver");
  EXPECT_EQ(a.display_name, "NovaRiver");
  EXPECT_EQ(a.login, "novariver");
  EXPECT_EQ(a.platform, Platform::Kick);
  EXPECT_FALSE(a.id);
  EXPECT_FALSE(a.anonymous);
  EXPECT_EQ(a.roles, 0);
}

TEST(MediaRefs, CollectAndRewrite) {
  const auto content = json::parse(
      R"({"media":"m1","alt_media":"asset:logo.png","poster":"m1","on_show_media":5,"loop_media":null,"other":"x"})");
  ASSERT_TRUE(content);
  std::vector<std::string> refs{"m0"};
  collect_media_refs(*content, refs);
  collect_media_refs(*json::parse(R"({"loop_media":"m2","media":"m0"})"), refs);
  collect_media_refs(*json::parse(R"(["m9"])"), refs);
  EXPECT_EQ(refs, (std::vector<std::string>{"m0", "m1", "m2"}));

  json::Value v = *content;
  rewrite_media_refs(v, {{"m1", "n1"}, {"5", "n5"}});
  EXPECT_EQ(
      json::write_text(v),
      R"({"alt_media":"asset:logo.png","loop_media":null,"media":"n1","on_show_media":5,"other":"x","poster":"n1"})");
  json::Value list = *json::parse(R"(["m1"])");
  rewrite_media_refs(list, {{"m1", "n1"}});
  EXPECT_EQ(json::write_text(list), R"(["m1"])");
}

}  // namespace
}  // namespace qv::alerts
