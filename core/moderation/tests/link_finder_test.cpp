#include "qv/core/moderation/link_finder.hpp"

#include <gtest/gtest.h>

namespace qv::moderation {
namespace {

using Hosts = std::vector<std::string>;

TEST(LinkFinder, FindsPlainAndDisguisedLinks) {
  struct Case {
    std::string_view text;
    Hosts hosts;
  };
  const Case cases[] = {
      {"visit example.com now", {"example.com"}},
      {"HTTPS://WWW.Example.COM/path?q=1", {"example.com"}},
      {"http://example.com:8080/x", {"example.com"}},
      {"example dot com", {"example.com"}},
      {"example [.] com", {"example.com"}},
      {"example(.)com", {"example.com"}},
      {"example{.}com", {"example.com"}},
      {"example . com", {"example.com"}},
      {"example .com", {"example.com"}},
      {"example. com", {"example.com"}},
      {"example .com/path", {"example.com"}},
      {"hxxps://bad.example.ru/x", {"bad.example.ru"}},
      {"https : // example.com", {"example.com"}},
      {"www . example.com", {"example.com"}},
      {"example\xE2\x80\x8B.com", {"example.com"}},  // zero-width space vanishes
      {"\xEF\xBD\x85xample.com", {"example.com"}},   // full-width letter
      {"(see example.com!)", {"example.com"}},
      {"example.com.", {"example.com"}},
      {"I'm done. me too", {}},
      {"I'm done. com", {"done.com"}},
      {"I'm done. me/page", {"done.me"}},
      {"file.txt", {}},
      {"version 3.14", {}},
      {"e.g.", {}},
      {"a...b.com", {}},
      {"www.com", {}},
      {"mail me at user@example.com", {"user@example.com"}},
      {"", {}},
      {"hello", {}},
      {"a.com and b.net", {"a.com", "b.net"}},
      {"a.com a.com", {"a.com", "a.com"}},
  };
  for (const Case& c : cases) EXPECT_EQ(find_links(c.text), c.hosts) << c.text;
}

}  // namespace
}  // namespace qv::moderation
