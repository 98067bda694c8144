#include "qv/core/links/links_page.hpp"

#include <gtest/gtest.h>

#include "qv/json/write.hpp"

namespace qv::links {
namespace {

TEST(LinksPage, CreatorChannelLink) {
  struct Case {
    std::string_view platform;
    std::string_view handle;
    std::string_view channel_id;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"twitch", " @@MiXed ", "", "twitch.tv/mixed"},
      {"twitch", "@@", "", std::nullopt},
      {"kick", "Some One", "", std::nullopt},
      {"kick", "@Name", "", "kick.com/Name"},
      {"youtube", "@Chan", "UC1", "youtube.com/@Chan"},
      {"youtube", "@", "UC1", "youtube.com/channel/UC1"},
      {"youtube", "@", "", std::nullopt},
      {"youtube", "Chan", " UC1 ", "youtube.com/channel/UC1"},
      {"facebook", "page", "1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(creator_channel_link(c.platform, c.handle, c.channel_id), c.link) << c.platform << " " << c.handle;
  }
}

TEST(LinksPage, Resolve) {
  settings::CreatorLinks links;
  links.twitch = "@";                         // unusable: the account supplies it
  links.website = "https://TWITCH.TV/first";  // same as the Twitch link but for host case
  links.instagram = "https://instagram.com/Me";
  links.x = "https://instagram.com/me";  // differs in the path's case: kept
  links.custom = {{" Twitch ", "twitch.tv/first"}, {"", "b.com"}, {"bad", "javascript:x"}};
  links.schedule_text = "  Fridays  ";
  const std::vector<ConnectedAccount> accounts{{"twitch", "  ", " ", ""},
                                               {"twitch", "Second", "second", ""},
                                               {"facebook", "Face", "face", "1"},
                                               {"youtube", "", "tuber", "UC9"}};

  LinksPage page = resolve_creator_links(links, accounts, std::nullopt);
  EXPECT_EQ(page.twitch, std::nullopt);  // only the first Twitch account is tried, and it has no login
  links.twitch = std::nullopt;

  std::vector<ConnectedAccount> usable = accounts;
  usable[0].login = "First";
  page = resolve_creator_links(links, usable, std::nullopt);
  EXPECT_EQ(page.twitch, "twitch.tv/first");
  EXPECT_EQ(page.youtube, "youtube.com/channel/UC9");
  EXPECT_EQ(page.facebook, std::nullopt);  // a Facebook account supplies no link
  EXPECT_EQ(page.custom, (std::vector<settings::CustomLink>{{"Twitch", "twitch.tv/first"}}));
  EXPECT_EQ(page.socials, (std::vector<std::string>{"twitch.tv/first", "youtube.com/channel/UC9", "instagram.com/Me",
                                                    "instagram.com/me", "Twitch: twitch.tv/first"}));
  EXPECT_EQ(page.channel_name, "First");  // the first Twitch account's login; its name is blank
  EXPECT_EQ(page.next_stream, "Fridays");

  usable[0].login = " ";
  page = resolve_creator_links(links, usable, 1'700'000'000'000);
  EXPECT_EQ(page.channel_name, "tuber");  // blank first Twitch account: YouTube's turn
  EXPECT_EQ(page.next_stream, "Tuesday, 10:13 PM UTC");
  EXPECT_EQ(page.next_stream_at, 1'700'000'000'000);
}

TEST(LinksPage, SerializedKeys) {
  const LinksPage page = resolve_creator_links({}, {}, std::nullopt);
  EXPECT_EQ(json::write_text(serialize_links_page(page)),
            R"({"channel_name":null,"custom":[],"discord":null,"facebook":null,"instagram":null,"kick":null,)"
            R"("next_stream":null,"next_stream_at":null,"socials":[],"tiktok":null,"twitch":null,"website":null,)"
            R"("x":null,"youtube":null})");
}

TEST(LinksPage, DedupeKey) {
  EXPECT_EQ(link_dedupe_key("HTTPS://Example.COM/Path?Q"), "https://example.com/Path?Q");
  EXPECT_EQ(link_dedupe_key("Example.COM"), "example.com");
  EXPECT_EQ(link_dedupe_key("Example.COM#Top"), "example.com#Top");
}

TEST(LinksPage, NextStreamText) {
  struct Case {
    std::int64_t ms;
    std::string_view text;
  };
  const Case cases[] = {
      {1'700'000'000'000, "Tuesday, 10:13 PM UTC"},
      {1'699'999'240'000, "Tuesday, 10 PM UTC"},  // 22:00:40
      {1'699'920'000'000, "Tuesday, 12 AM UTC"},  // midnight
      {1'699'963'200'000, "Tuesday, 12 PM UTC"},  // noon
      {1'699'920'000'000 + 9 * 60'000 + 3'600'000, "Tuesday, 1:09 AM UTC"},
      {0, "Thursday, 12 AM UTC"},
      {-1, "Wednesday, 11:59 PM UTC"},
  };
  for (const Case& c : cases) EXPECT_EQ(next_stream_text(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace qv::links
