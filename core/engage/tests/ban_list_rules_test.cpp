// The ban list: repeats are dropped, removal by id, and catching a listed person by id,
// by a linked account or by a look-alike name on another platform.
#include "qv/core/engage/ban_list_rules.hpp"

#include <gtest/gtest.h>

namespace qv::engage {
namespace {

bot::BanEntry entry(Platform p, std::string login, std::optional<std::string> id = std::nullopt) {
  bot::BanEntry e;
  e.platform = p;
  e.login = std::move(login);
  e.user_id = std::move(id);
  return e;
}

TEST(BanList, AddDropsRepeatsOfTheSamePerson) {
  bot::BanList list;
  ban_list_add(list, entry(Platform::Twitch, "raider"));
  ban_list_add(list, entry(Platform::Twitch, "Raider"));        // same login, no id
  ban_list_add(list, entry(Platform::Kick, "Raider"));          // other platform
  ban_list_add(list, entry(Platform::Twitch, "RAIDER", "7"));   // listed without id, same login
  ban_list_add(list, entry(Platform::Twitch, "other", "8"));    // new person
  ban_list_add(list, entry(Platform::Twitch, "renamed", "8"));  // same id
  ban_list_add(list, entry(Platform::Twitch, "other"));         // no id, login equals a listed one
  ban_list_add(list, entry(Platform::Twitch, "other", "9"));    // the listed "other" has an id
  ASSERT_EQ(list.entries.size(), 4u);
  EXPECT_EQ(list.entries[2].user_id, "8");
  EXPECT_EQ(list.entries[3].user_id, "9");

  EXPECT_TRUE(ban_list_remove(list, Platform::Twitch, "8"));
  EXPECT_FALSE(ban_list_remove(list, Platform::Kick, "9"));
  EXPECT_FALSE(ban_list_remove(list, Platform::Twitch, ""));  // entries without an id stay
  ASSERT_EQ(list.entries.size(), 3u);
  EXPECT_EQ(list.entries[0].login, "raider");
}

TEST(BanList, FindsByIdLinkedAccountOrLookalikeName) {
  bot::BanList list;
  list.entries.push_back(entry(Platform::Kick, "raid_bot", "k1"));
  bot::BanEntry twitch = entry(Platform::Twitch, "raid_bot", "t1");
  twitch.linked = {{Platform::YouTube, "yt9"}};
  list.entries.push_back(twitch);

  auto author = [](Platform p, std::optional<std::string> id, std::string login) {
    Actor a;
    a.platform = p;
    a.id = std::move(id);
    a.login = login;
    a.display_name = std::move(login);
    return a;
  };
  struct Case {
    const char* what;
    bool match_names;
    Actor who;
    const bot::BanEntry* found;
  };
  const Case cases[] = {
      {"same platform id", false, author(Platform::Kick, "k1", "anything"), &list.entries[0]},
      {"same platform, other id", true, author(Platform::Kick, "k2", "someone"), nullptr},
      {"linked account", false, author(Platform::YouTube, "yt9", "x"), &list.entries[1]},
      {"look-alike name off", false, author(Platform::Kick, "k3", "r4id_b0t"), nullptr},
      {"look-alike name on", true, author(Platform::Kick, "k3", "r4id_b0t"), &list.entries[1]},
      {"no id, name on", true, author(Platform::Facebook, std::nullopt, "raid bot"), &list.entries[0]},
      {"no id, name off", false, author(Platform::Facebook, std::nullopt, "raid_bot"), nullptr},
      {"empty key", true, author(Platform::Facebook, std::nullopt, "!!!"), nullptr},
  };
  for (const Case& c : cases) {
    list.match_names = c.match_names;
    EXPECT_EQ(ban_list_find(list, c.who), c.found) << c.what;
  }
}

}  // namespace
}  // namespace qv::engage
