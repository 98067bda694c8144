#include <gtest/gtest.h>

#include "qv/core/chat/chatter_book.hpp"
#include "qv/core/chat/cooldown_book.hpp"
#include "qv/core/chat/credit_mods.hpp"
#include "qv/core/chat/loyalty_presence.hpp"
#include "qv/core/chat/marker_kind_name.hpp"

namespace qv::chat {
namespace {

Actor chatter(std::string id, std::string name = "viewer", RoleFlags r = 0) {
  Actor a;
  a.id = std::move(id);
  a.display_name = std::move(name);
  a.roles = r;
  return a;
}

TEST(CooldownBook, StartsAndRuns) {
  CooldownBook book;
  const std::int64_t t = 1'000'000;
  EXPECT_TRUE(book.try_start("so", 30, t));
  EXPECT_FALSE(book.try_start("so", 30, t + 29'999));
  EXPECT_TRUE(book.try_start("so", 30, t + 30'000));
  EXPECT_TRUE(book.try_start("other", 30, t));
  EXPECT_TRUE(book.try_start("huge", INT64_MAX, t));
  EXPECT_FALSE(book.try_start("huge", INT64_MAX, INT64_MAX));
}

TEST(CooldownBook, Thinning) {
  CooldownBook expired;
  for (int i = 0; i < 20'000; ++i) ASSERT_TRUE(expired.try_start("k" + std::to_string(i), 1, i));
  EXPECT_TRUE(expired.try_start("new", 1, 1'000'000));
  EXPECT_EQ(expired.size(), 1u);

  CooldownBook live;
  for (int i = 0; i < 20'000; ++i) ASSERT_TRUE(live.try_start("k" + std::to_string(i), 3600, i));
  EXPECT_TRUE(live.try_start("new", 3600, 20'000));
  EXPECT_LT(live.size(), 10'001u);
  EXPECT_FALSE(live.try_start("k19999", 3600, 20'001));  // the newer half stays
  EXPECT_TRUE(live.try_start("k0", 3600, 20'001));       // the older half went
}

TEST(LoyaltyPresence, PaysOnInterval) {
  bot::LoyaltyConfig config;
  config.interval_min = 5;
  LoyaltyPresence presence;
  presence.viewers["a"] = chatter("a");
  EXPECT_TRUE(presence.take_due(config, true, 0).empty());  // starts the clock
  presence.viewers["b"] = chatter("b");
  EXPECT_TRUE(presence.take_due(config, true, 299'999).empty());
  EXPECT_EQ(presence.take_due(config, true, 300'000).size(), 2u);
  EXPECT_TRUE(presence.viewers.empty());
  EXPECT_EQ(presence.last_payout, 300'000);

  presence.viewers["c"] = chatter("c");
  EXPECT_TRUE(presence.take_due(config, false, 400'000).empty());
  EXPECT_FALSE(presence.last_payout);
  EXPECT_TRUE(presence.viewers.empty());

  config.interval_min = 0;  // read as one minute
  presence.viewers["d"] = chatter("d");
  EXPECT_TRUE(presence.take_due(config, true, 0).empty());
  EXPECT_EQ(presence.take_due(config, true, 60'000).size(), 1u);
  config.enabled = false;
  presence.viewers["e"] = chatter("e");
  EXPECT_TRUE(presence.take_due(config, true, 600'000).empty());
  EXPECT_TRUE(presence.viewers.empty());
}

TEST(ChatterBook, NotesWhoCounts) {
  ChatterBook book;
  Actor no_id = chatter("x");
  no_id.id.reset();
  Actor anon = chatter("y");
  anon.anonymous = true;
  Actor known = chatter("z", "Viewer");
  known.login = "nightbot";
  for (const Actor& skip : {no_id, anon, chatter("b", "b", roles::BROADCASTER), chatter("c", "c", roles::BOT),
                            chatter("d", "@StreamElements"), known})
    book.note(skip);
  EXPECT_TRUE(book.chatters().empty());

  for (int i = 0; i < 50'000; ++i) book.note(chatter(std::to_string(i)));
  book.note(chatter("late"));
  EXPECT_EQ(book.chatters().size(), 50'000u);
  EXPECT_FALSE(book.chatters().contains({Platform::Twitch, "late"}));
  book.note(chatter("7", "renamed"));
  EXPECT_EQ(book.chatters().at({Platform::Twitch, "7"}).display_name, "renamed");
}

TEST(CreditMods, Note) {
  show::Credits credits;
  EXPECT_TRUE(note_credit_mod(credits, Platform::Twitch, "Mod_A"));
  EXPECT_FALSE(note_credit_mod(credits, Platform::Twitch, "mod_a"));
  EXPECT_TRUE(note_credit_mod(credits, Platform::Kick, "mod_a"));
  EXPECT_TRUE(note_credit_mod(credits, Platform::Twitch, "aaron"));
  EXPECT_TRUE(note_credit_mod(credits, Platform::Twitch, "Zed"));
  EXPECT_EQ(credits.mods, (std::vector<show::CreditName>{{Platform::Twitch, "aaron"},
                                                         {Platform::Twitch, "Mod_A"},
                                                         {Platform::Kick, "mod_a"},
                                                         {Platform::Twitch, "Zed"}}));
  for (int i = 4; i < 200; ++i) ASSERT_TRUE(note_credit_mod(credits, Platform::Twitch, "m" + std::to_string(i)));
  EXPECT_FALSE(note_credit_mod(credits, Platform::Twitch, "one_more"));
  EXPECT_EQ(credits.mods.size(), 200u);
}

TEST(MarkerKindName, ExactNames) {
  EXPECT_EQ(marker_kind_from_name("chat_spike"), studio::MarkerKind::ChatSpike);
  EXPECT_EQ(static_cast<int>(*marker_kind_from_name("chat_spike")), 6);
  EXPECT_EQ(marker_kind_from_name("scene"), studio::MarkerKind::Scene);
  for (const std::string_view no : {"Chat_Spike", "chat-spike", "", "tips"})
    EXPECT_FALSE(marker_kind_from_name(no)) << no;
}

}  // namespace
}  // namespace qv::chat
