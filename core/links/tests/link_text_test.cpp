#include "qv/core/links/link_text.hpp"

#include <gtest/gtest.h>

namespace qv::links {
namespace {

TEST(LinkText, NormalizeCreatorLink) {
  struct Case {
    std::string_view platform;
    std::string_view text;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"twitch", "@MixedCase", "twitch.tv/mixedcase"},
      {"youtube", "@MixedCase", "youtube.com/@MixedCase"},
      {"kick", "@@Name", "kick.com/Name"},
      {"facebook", "page", "facebook.com/page"},
      {"discord", "AbCd", "discord.gg/AbCd"},
      {"instagram", "me", "instagram.com/me"},
      {"x", "@me", "x.com/me"},
      {"tiktok", "me", "tiktok.com/@me"},
      {"website", "HTTPS://WWW.Example.COM/", "Example.COM"},
      {"twitch", "HTTPS://WWW.Example.COM/", "twitch.tv/example.com"},  // no inner "/": a handle
      {"twitch", "https://youtube.com/c/Some/Path", "youtube.com/c/Some/Path"},
      {"twitch", " https://https://twitch.tv/Name/ ", "twitch.tv/Name"},
      {"website", "@", "@"},
      {"custom", "@", "@"},
      {"twitch", "@", std::nullopt},
      {"twitch", "https://", std::nullopt},
      {"website", "///", std::nullopt},
      {"twitch", "na\tme", std::nullopt},
      {"website", "javascript:alert(1)", std::nullopt},
      {"other", "@thing", "@thing"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(normalize_creator_link(c.platform, c.text), c.link) << c.platform << " " << c.text;
}

TEST(LinkText, UnsafeLinks) {
  struct Case {
    std::string_view text;
    bool unsafe;
  };
  const Case cases[] = {
      {"java script:alert(1)", true},
      {"JAVASCRIPT:alert(1)", true},
      {"java\xE2\x80\x8Bscript:x", true},
      {"https://javascript:x", true},
      {"ftp://files.example.com", true},
      {"https://example.com/path?q=1", false},
      {"http://https://x.com", false},  // doubled web schemes all come off
      {"https://ftp://x", true},        // the rest names a scheme again
      {"https://evil://x", true},
      {"data:text/html,hi", true},
      {"example.com", false},
      {"@handle", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_unsafe_link(c.text), c.unsafe) << c.text;

  EXPECT_EQ(url_scheme("svn+ssh://x"), "svn+ssh");
  EXPECT_EQ(url_scheme("://x"), std::nullopt);
  EXPECT_EQ(url_scheme("1abc://x"), std::nullopt);
  EXPECT_EQ(url_scheme("a b://x"), std::nullopt);
}

TEST(LinkText, CheckLinkField) {
  using Answer = Result<std::optional<std::string>, std::string>;
  struct Case {
    std::string_view text;
    std::size_t max;
    std::optional<std::string_view> platform;
    Answer answer;
  };
  const Case cases[] = {
      {"  @me  ", 120, "twitch", std::optional<std::string>("@me")},
      {"   ", 120, "twitch", std::optional<std::string>()},
      {"a\tb", 120, std::nullopt, fail(std::string("f: control characters are not allowed."))},
      {"\t", 120, std::nullopt, fail(std::string("f: control characters are not allowed."))},
      {std::string_view("\xC3\xA9\xC3\xA9\xC3\xA9"), 3, std::nullopt,
       std::optional<std::string>("\xC3\xA9\xC3\xA9\xC3\xA9")},
      {"abcd", 3, std::nullopt, fail(std::string("f: must be at most 3 characters."))},
      {"javascript:x", 120, "website", fail(std::string("f: javascript: and unsafe link schemes are not allowed."))},
      {"javascript:x", 120, std::nullopt, std::optional<std::string>("javascript:x")},
      {"@", 120, "twitch", fail(std::string("f: enter a valid handle or link."))},
  };
  for (const Case& c : cases) EXPECT_EQ(check_link_field("f", c.max, c.text, c.platform), c.answer) << c.text;
}

}  // namespace
}  // namespace qv::links
