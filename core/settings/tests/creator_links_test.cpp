// The creator links record with its extra keys, and the resolved view.
#include <gtest/gtest.h>

#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/settings/creator_links.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;

constexpr const char* kEmpty =
    R"({"twitch":null,"youtube":null,"kick":null,"facebook":null,"discord":null,"instagram":null,"x":null,)"
    R"("tiktok":null,"website":null,"schedule_text":null,"custom":[]})";

std::string stored(std::string_view text) {
  auto r = CreatorLinks::deserialize(text);
  return r ? r->serialize() : "error: " + r.error().text_with_path();
}

TEST(CreatorLinks, KeepsExtraKeysAndWritesMembersInOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {"{}", kEmpty},
      {" {} \n", kEmpty},
      {R"({"x":"@me"})",
       R"({"twitch":null,"youtube":null,"kick":null,"facebook":null,"discord":null,"instagram":null,"x":"@me",)"
       R"("tiktok":null,"website":null,"schedule_text":null,"custom":[]})"},
      {R"({"twitch":""})",
       R"({"twitch":"","youtube":null,"kick":null,"facebook":null,"discord":null,"instagram":null,"x":null,)"
       R"("tiktok":null,"website":null,"schedule_text":null,"custom":[]})"},
      {R"({"zeta":{"a":[1,null]},"Twitch":true,"alpha":[],"zeta":2,"custom":[["Shop","shop.example"],{"label":"A","value":"b","c":1}]})",
       R"({"twitch":null,"youtube":null,"kick":null,"facebook":null,"discord":null,"instagram":null,"x":null,)"
       R"("tiktok":null,"website":null,"schedule_text":null,"custom":[{"label":"Shop","value":"shop.example"},)"
       R"({"label":"A","value":"b"}],"Twitch":true,"alpha":[],"zeta":2})"},
      {R"({"twitch":null,"twitch":"a"})", "error: duplicate field `twitch` at line 1 column 23"},
      {R"({"custom":[],"custom":[]})", "error: duplicate field `custom` at line 1 column 21"},
      {R"({"custom":null})", "error: custom: invalid type: null, expected a sequence at line 1 column 14"},
      {R"({"custom":{}})", "error: custom: invalid type: map, expected a sequence at line 1 column 11"},
      {R"({"twitch":5})", "error: twitch: invalid type: integer `5`, expected a string at line 1 column 11"},
      {R"([])", "error: invalid type: sequence, expected struct CreatorLinks at line 1 column 1"},
      {R"({"custom":[["a"]]})", "error: custom[0]: invalid length 1, expected struct CustomLink with 2 elements at line 1 column 16"},
      {R"({"custom":[["a","b","c"]]})", "error: custom[0]: trailing characters at line 1 column 21"},
      {R"({"custom":[{"label":"a"}]})", "error: custom[0]: missing field `value` at line 1 column 24"},
      {R"({"custom":[null]})", "error: custom[0]: invalid type: null, expected struct CustomLink at line 1 column 15"},
      {R"({} x)", "error: trailing characters at line 1 column 4"},
      {R"({"extra":[1,}})", "error: extra: expected value at line 1 column 13"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(stored(input), outcome) << input;
  EXPECT_EQ(value_outcome<CreatorLinks>(R"({"custom":null})"), "invalid type: null, expected a sequence");
  EXPECT_EQ(value_outcome<CreatorLinks>("[]"), "invalid type: sequence, expected struct CreatorLinks");
}

TEST(CreatorLinks, ResponseAndResolvedViewAreSortedValues) {
  EXPECT_EQ(json::write_compact(serialize_links_page(ResolvedLinks{})),
            R"({"channel_name":null,"custom":[],"discord":null,"facebook":null,"instagram":null,"kick":null,)"
            R"("next_stream":null,"next_stream_at":null,"socials":[],"tiktok":null,"twitch":null,"website":null,)"
            R"("x":null,"youtube":null})");
  auto links = CreatorLinks::deserialize(R"({"kick":"me","b_extra":1})");
  ASSERT_TRUE(links);
  ResolvedLinks resolved;
  resolved.kick = "kick.com/me";
  resolved.socials = {"kick.com/me"};
  resolved.next_stream_at = 1700000000000;
  const json::Value v = serialize_links_response(*links, resolved);
  EXPECT_EQ(json::write_compact(v).substr(0, 46), R"({"b_extra":1,"custom":[],"discord":null,"faceb)");
  ASSERT_NE(v.find("resolved"), nullptr);
  EXPECT_EQ(json::write_compact(*v.find("resolved")->find("next_stream_at")), "1700000000000");
  EXPECT_EQ(json::write_compact(*v.find("kick")), R"("me")");
}

}  // namespace
}  // namespace qv::settings
