#include <gtest/gtest.h>

#include "qv/core/links/creator_links_check.hpp"
#include "qv/json/parse.hpp"

namespace qv::links {
namespace {

using settings::CreatorLinks;
using settings::CustomLink;

std::string problem(const Result<CreatorLinks, std::string>& r) { return r ? std::string() : r.error(); }

TEST(CreatorLinksCheck, CleanCustomAndTexts) {
  struct Case {
    std::string_view name;
    std::vector<CustomLink> custom;
    std::string problem;
  };
  const std::vector<CustomLink> six(6, CustomLink{"l", "v"});
  std::vector<CustomLink> seven(7, CustomLink{"l", "v"});
  seven[0].label = std::string(41, 'x');  // never looked at
  const Case cases[] = {
      {"six pass", six, ""},
      {"seven fail first", seven, "custom: add at most 6 custom links."},
      {"both empty dropped", {{"", ""}, {"  ", " "}}, ""},
      {"value missing", {{"a", "b"}, {"label", " "}}, "custom.1.value: enter a link or handle."},
      {"label missing", {{"", "site.com"}}, "custom.0.label: enter a label."},
      {"label too long", {{std::string(41, 'x'), "v"}}, "custom.0.label: must be at most 40 characters."},
      {"index counts dropped entries",
       {{"", ""}, {"x", "javascript:1"}},
       "custom.1.value: javascript: and unsafe link schemes are not allowed."},
  };
  for (const Case& c : cases) {
    CreatorLinks links;
    links.custom = c.custom;
    EXPECT_EQ(problem(clean_creator_links(links)), c.problem) << c.name;
  }

  CreatorLinks links;
  links.twitch = "  ";
  links.youtube = " @Me ";
  links.schedule_text = " Fridays ";
  links.custom = {{"", ""}, {" Shop ", " shop.example.com "}};
  const auto cleaned = clean_creator_links(links);
  ASSERT_TRUE(cleaned) << cleaned.error();
  EXPECT_EQ(cleaned->twitch, std::nullopt);
  EXPECT_EQ(cleaned->youtube, "@Me");
  EXPECT_EQ(cleaned->schedule_text, "Fridays");
  EXPECT_EQ(cleaned->custom, (std::vector<CustomLink>{{"Shop", "shop.example.com"}}));

  links = {};
  links.kick = "a\tb";
  EXPECT_EQ(problem(clean_creator_links(links)), "kick: control characters are not allowed.");
  links = {};
  links.schedule_text = "javascript:x";  // plain text: no link test
  EXPECT_EQ(problem(clean_creator_links(links)), "");
}

json::Object object(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value());
  return *v->as_object();
}

TEST(CreatorLinksCheck, ApplyPatch) {
  CreatorLinks current;
  current.twitch = "me";
  current.custom = {{"a", "a.com"}};

  const auto first = apply_patch(current, object(R"({"twitch":null,"theme":5,"resolved":{"x":1},"x":"@me"})"));
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->twitch, std::nullopt);
  EXPECT_EQ(first->x, "@me");
  EXPECT_EQ(first->custom, current.custom);  // absent: unchanged
  EXPECT_EQ(first->extra.size(), 1U);
  EXPECT_TRUE(first->extra.contains("theme"));
  EXPECT_EQ(current.twitch, "me");  // never changed in place

  const auto second = apply_patch(*first, object(R"({"theme":null,"custom":[{"label":"b","value":"b.com"}]})"));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->extra.empty());
  EXPECT_EQ(second->custom, (std::vector<CustomLink>{{"b", "b.com"}}));

  struct Case {
    std::string_view patch;
    std::string problem;
  };
  const Case cases[] = {
      {R"({"kick":5})", "kick: must be a string."},
      {R"({"custom":"x"})", "custom: must be a list of custom links."},
      {R"({"custom":[{"label":"a","value":"b.com"},3]})", "custom.1: must be an object."},
      {R"({"custom":[{"label":1}]})", "custom.0.label: must be a string."},
      {R"({"custom":[{"label":"a","value":[]}]})", "custom.0.value: must be a string."},
      {R"({"custom":[{"label":"a","value":null}]})", "custom.0.value: enter a link or handle."},
      {R"({"custom":null})", ""},
      {R"({"website":"vbscript:x"})", "website: javascript: and unsafe link schemes are not allowed."},
  };
  for (const Case& c : cases) EXPECT_EQ(problem(apply_patch(current, object(c.patch))), c.problem) << c.patch;
}

}  // namespace
}  // namespace qv::links
