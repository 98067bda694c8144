// Giveaways: entry messages, who may enter, tickets, the limits and the two views.
#include "qv/core/engage/giveaway.hpp"

#include <gtest/gtest.h>

#include "qv/json/write.hpp"

namespace qv::engage {
namespace {

Actor viewer(std::string id, std::string name, RoleFlags roles = 0) {
  Actor a;
  a.platform = Platform::Kick;
  a.id = std::move(id);
  a.login = name;
  a.display_name = std::move(name);
  a.roles = roles;
  return a;
}

Giveaway giveaway(bool bonus = false, std::int64_t cost = 0) {
  return Giveaway::create("g1", GiveawayDraft{"A hat", "!join", cost, bonus}, 77);
}

TEST(Giveaway, AnnouncementSentences) {
  EXPECT_EQ(giveaway_announcement(giveaway()), "Giveaway: A hat! Type !join to enter.");
  EXPECT_EQ(giveaway_announcement(giveaway(false, 1500)),
            "Giveaway: A hat! Type !join to enter. It costs 1,500 points.");
  EXPECT_EQ(giveaway_announcement(giveaway(true, 1500)),
            "Giveaway: A hat! Type !join to enter. It costs 1,500 points. Subscribers get 2 entries.");
  EXPECT_EQ(giveaway_announcement(giveaway(true)), "Giveaway: A hat! Type !join to enter. Subscribers get 2 entries.");
}

TEST(Giveaway, EntryMessages) {
  const Giveaway g = giveaway();
  const std::pair<const char*, bool> cases[] = {{"!JOIN please", true}, {"   !join", true}, {"!joinme", false},
                                                {"join", false},        {"!jo", false},     {"x !join", false}};
  for (const auto& [message, entry] : cases) EXPECT_EQ(g.is_entry_message(message), entry) << message;
  Giveaway umlaut = Giveaway::create("g2", GiveawayDraft{"hat", "!jöin", 0, false}, 0);
  EXPECT_TRUE(umlaut.is_entry_message("!JöIN"));
  EXPECT_FALSE(umlaut.is_entry_message("!JÖIN"));  // letters outside ASCII must match exactly
}

TEST(Giveaway, WhoMayEnterAndWithHowManyTickets) {
  Giveaway g = giveaway(true);
  Actor anonymous = viewer("a1", "someone");
  anonymous.anonymous = true;
  Actor no_id = viewer("", "someone");
  no_id.id.reset();
  Actor bot_by_display = viewer("b1", "helper");
  bot_by_display.display_name = "Nightbot";
  struct Case {
    const char* what;
    Actor who;
    Result<std::uint8_t, EntryRefusal> tickets;
  };
  const Case cases[] = {
      {"plain viewer", viewer("1", "ann"), std::uint8_t{1}},
      {"subscriber", viewer("2", "bo", roles::SUBSCRIBER), std::uint8_t{2}},
      {"member", viewer("3", "cy", roles::MEMBER), std::uint8_t{2}},
      {"founder", viewer("4", "di", roles::FOUNDER), std::uint8_t{2}},
      {"broadcaster", viewer("5", "me", roles::BROADCASTER | roles::SUBSCRIBER), fail(EntryRefusal::NotAllowed)},
      {"bot role", viewer("6", "x", roles::BOT), fail(EntryRefusal::NotAllowed)},
      {"anonymous", anonymous, fail(EntryRefusal::NotAllowed)},
      {"no id", no_id, fail(EntryRefusal::NotAllowed)},
      {"known bot login", viewer("7", "@StreamElements"), fail(EntryRefusal::NotAllowed)},
      {"known bot display name", bot_by_display, fail(EntryRefusal::NotAllowed)},
  };
  for (const Case& c : cases) {
    const auto entry = g.enter(std::string("key-") + c.what, c.who, 10);
    EXPECT_EQ(entry.map([](const GiveawayEntry& e) { return e.tickets; }), c.tickets) << c.what;
  }
  EXPECT_EQ(g.enter("key-plain viewer", viewer("1", "ann"), 10).error(), EntryRefusal::AlreadyEntered);

  Giveaway no_bonus = giveaway(false);
  EXPECT_EQ(no_bonus.enter("k", viewer("2", "bo", roles::SUBSCRIBER), 0)->tickets, 1);

  Actor no_login = viewer("9", "Display");
  no_login.login.reset();
  const auto entry = no_bonus.enter("k9", no_login, 25);
  EXPECT_EQ(*entry, (GiveawayEntry{"9", "Display", "Display", "k9", 25, Platform::Kick, 1}));
}

TEST(Giveaway, ClosedAndFullRefusals) {
  Giveaway g = giveaway();
  for (std::size_t i = 0; i < kMaxGiveawayEntries; ++i) {
    g.entries.push_back(GiveawayEntry{});
    g.entered.insert("k" + std::to_string(i));
  }
  EXPECT_EQ(g.can_enter("new", viewer("1", "ann")).error(), EntryRefusal::Full);
  EXPECT_EQ(g.can_enter("k5", viewer("1", "ann")).error(), EntryRefusal::AlreadyEntered);
  g.open = false;
  EXPECT_EQ(g.can_enter("new", viewer("", "Nightbot", roles::BROADCASTER)).error(), EntryRefusal::Closed);
  g.open = true;
  g.ended = true;
  EXPECT_EQ(g.can_enter("new", viewer("1", "ann")).error(), EntryRefusal::Closed);
}

TEST(Giveaway, ViewsListNewestFirstWithinBounds) {
  Giveaway g = giveaway(true, 5);
  for (int i = 0; i < 600; ++i)
    ASSERT_TRUE(g.enter("k" + std::to_string(i),
                        viewer(std::to_string(i), "v" + std::to_string(i), i % 2 == 0 ? roles::SUBSCRIBER : 0), 5));
  g.winners = {g.entries[3], g.entries[8]};
  const GiveawayView v = g.view();
  EXPECT_EQ(v.entries, 600u);
  EXPECT_EQ(v.tickets, 900u);
  ASSERT_EQ(v.entrants.size(), kMaxListedEntrants);
  EXPECT_EQ(v.entrants.front().login, "v599");
  EXPECT_EQ(v.entrants.back().login, "v100");
  ASSERT_EQ(v.winners.size(), 2u);
  EXPECT_EQ(v.winners[1].login, "v8");

  const GiveawayPublicView pub = g.public_view();
  EXPECT_EQ(json::write_text(pub),
            R"({"id":"g1","prize":"A hat","keyword":"!join","open":true,"entries":600,)"
            R"("winner":{"platform":"kick","user_id":"8","login":"v8","display_name":"v8","tickets":2}})");
  EXPECT_EQ(giveaway().public_view().winner, std::nullopt);
}

}  // namespace
}  // namespace qv::engage
