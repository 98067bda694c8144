// Loyalty points: the settings check, the balance and points commands, and the bonus
// each event earns and for whom.
#include "qv/core/engage/loyalty.hpp"

#include <gtest/gtest.h>

namespace qv::engage {
namespace {

using bot::LoyaltyConfig;
using Kind = PointsCommand::Kind;

TEST(LoyaltyConfigCheck, NameIntervalAndAmounts) {
  struct Case {
    const char* what;
    std::function<void(LoyaltyConfig&)> change;
    std::optional<std::string> out;
  };
  const std::string length = "name: call them something 1 to 20 characters long, like points.";
  const std::string chars = "name: use letters, numbers, spaces, - and _ only.";
  const Case cases[] = {
      {"defaults", [](LoyaltyConfig&) {}, std::nullopt},
      {"20 chars padded", [](LoyaltyConfig& c) { c.name = "  " + std::string(20, 'g') + " "; }, std::nullopt},
      {"21 chars", [](LoyaltyConfig& c) { c.name = std::string(21, 'g'); }, length},
      {"spaces only", [](LoyaltyConfig& c) { c.name = "   "; }, length},
      {"Gold-Coins_2", [](LoyaltyConfig& c) { c.name = "Gold-Coins_2"; }, std::nullopt},
      {"Unicode letters", [](LoyaltyConfig& c) { c.name = "Münzen ٣"; }, std::nullopt},
      {"Gold!", [](LoyaltyConfig& c) { c.name = "Gold!"; }, chars},
      {"interval 0", [](LoyaltyConfig& c) { c.interval_min = 0; }, "interval_min: must be between 1 and 120 minutes."},
      {"interval 121", [](LoyaltyConfig& c) { c.interval_min = 121; },
       "interval_min: must be between 1 and 120 minutes."},
      {"interval bounds",
       [](LoyaltyConfig& c) {
         c.interval_min = 120;
         c.raid_bonus = 1'000'000;
       },
       std::nullopt},
      {"per_interval first",
       [](LoyaltyConfig& c) {
         c.per_interval = 1'000'001;
         c.tip_bonus = 5'000'000;
       },
       "per_interval: must be between 0 and 1,000,000."},
      {"tip_bonus", [](LoyaltyConfig& c) { c.tip_bonus = 1'000'001; }, "tip_bonus: must be between 0 and 1,000,000."},
  };
  for (const Case& c : cases) {
    LoyaltyConfig config;
    c.change(config);
    EXPECT_EQ(check_loyalty_config(config), c.out) << c.what;
  }
}

TEST(PointsCommands, BalanceAddRemoveAndUsage) {
  EXPECT_EQ(loyalty_command_name(" Gems "), "!gems");
  EXPECT_EQ(loyalty_command_name("Star Coins"), std::nullopt);
  EXPECT_EQ(loyalty_command_name("POINTS"), std::nullopt);
  EXPECT_EQ(loyalty_command_name(""), std::nullopt);

  auto config = [](std::string name) {
    LoyaltyConfig c;
    c.name = std::move(name);
    return c;
  };
  const PointsCommand balance{.kind = Kind::Balance};
  const PointsCommand add_usage{.kind = Kind::Usage, .usage = "Use !addpoints @name 100"};
  const PointsCommand remove_usage{.kind = Kind::Usage, .usage = "Use !removepoints @name 100"};
  struct Case {
    std::string name;
    std::string message;
    std::optional<PointsCommand> out;
  };
  const Case cases[] = {
      {"Gems", "!GEMS", balance},
      {"Gems", "!points me", balance},
      {"Star Coins", "!star", std::nullopt},
      {"Star Coins", "!Points", balance},
      {"points", "!pointss", std::nullopt},
      {"points", "hello", std::nullopt},
      {"points", "!addpoints @Viewer 1,000", PointsCommand{.kind = Kind::Add, .target = "viewer", .amount = 1000}},
      {"points", "!ADDPOINTS @@Ünal 1_000 extra", PointsCommand{.kind = Kind::Add, .target = "ünal", .amount = 1000}},
      {"points", "!removepoints viewer +25", PointsCommand{.kind = Kind::Remove, .target = "viewer", .amount = 25}},
      {"points", "!addpoints viewer 1000000000",
       PointsCommand{.kind = Kind::Add, .target = "viewer", .amount = 1'000'000'000}},
      {"points", "!addpoints viewer 0", add_usage},
      {"points", "!addpoints viewer -5", add_usage},
      {"points", "!addpoints viewer 1000000001", add_usage},
      {"points", "!addpoints viewer 99999999999999999999", add_usage},
      {"points", "!addpoints viewer 1e3", add_usage},
      {"points", "!addpoints @ 10", add_usage},
      {"points", "!addpoints viewer", add_usage},
      {"points", "!removepoints", remove_usage},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_points_command(config(c.name), c.message), c.out) << c.message;
}

Actor viewer(std::string name = "ann", RoleFlags roles = 0) {
  Actor a;
  a.id = "u-" + name;
  a.login = name;
  a.display_name = std::move(name);
  a.roles = roles;
  return a;
}

Event event_of(EventKind kind, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.kind = std::move(kind);
  e.origin = origin;
  return e;
}

TEST(LoyaltyBonus, PointsPerEventAndWhoIsCredited) {
  const LoyaltyConfig config;  // follow 50, sub 250, tip 100, raid 100
  LoyaltyConfig off;
  off.enabled = false;
  LoyaltyConfig big_subs;
  big_subs.sub_bonus = 1'000'000;

  kinds::Subscription gifted{viewer(), {}, 1, {}, viewer("gifter")};
  kinds::Tip captured;
  captured.actor = viewer();
  captured.status = PaymentStatus::Captured;
  kinds::Tip pending = captured;
  pending.status = PaymentStatus::Pending;
  kinds::GiftBatch batch{viewer("gifter"), {}, 10};
  kinds::GiftBatch huge{viewer("gifter"), {}, 5000};

  struct Case {
    const char* what;
    const LoyaltyConfig& config;
    Event event;
    LoyaltyBonus out;
  };
  const Case cases[] = {
      {"follow", config, event_of(kinds::Follow{viewer()}), {viewer(), 50}},
      {"test follow", config, event_of(kinds::Follow{viewer()}, EventOrigin::Test), {}},
      {"backfilled follow", config, event_of(kinds::Follow{viewer()}, EventOrigin::Backfill), {}},
      {"disabled", off, event_of(kinds::Follow{viewer()}), {}},
      {"raid", config, event_of(kinds::Raid{viewer("raider"), 40}), {viewer("raider"), 100}},
      {"bought sub", config, event_of(kinds::Subscription{viewer(), {}, 1, {}, {}}), {viewer(), 250}},
      {"gifted sub", config, event_of(gifted), {}},
      {"gift batch", config, event_of(batch), {viewer("gifter"), 2500}},
      {"capped batch", big_subs, event_of(huge), {viewer("gifter"), 1'000'000}},
      {"captured tip", config, event_of(captured), {viewer(), 100}},
      {"pending tip", config, event_of(pending), {}},
      {"paid message", config, event_of(kinds::PaidMessage{viewer(), {}, {}, {}}), {viewer(), 100}},
      {"platform gift", config, event_of(kinds::PlatformGift{viewer(), {}, {}}), {viewer(), 100}},
      {"redemption", config, event_of(kinds::RewardRedemption{viewer(), "r", 5, {}}), {}},
      {"known bot", config, event_of(kinds::Follow{viewer("StreamElements")}), {std::nullopt, 50}},
      {"broadcaster", config, event_of(kinds::Follow{viewer("me", roles::BROADCASTER)}), {std::nullopt, 50}},
  };
  for (const Case& c : cases) EXPECT_EQ(bonus_for(c.config, c.event), c.out) << c.what;
}

}  // namespace
}  // namespace qv::engage
