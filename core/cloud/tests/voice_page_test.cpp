// The chosen cloud voice and the signed-in Facebook Page.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/cloud/cloud_choice.hpp"
#include "qv/core/cloud/facebook_page.hpp"
#include "qv/json/parse.hpp"
#include "qv/testkit/json_read.hpp"

namespace qv::cloud {
namespace {

using testkit::rewrite;
using testkit::text_outcome;

struct Case {
  std::string (*run)(std::string_view);
  const char* input;
  const char* expected;
};

TEST(VoiceAndPage, ReadAndWriteForms) {
  const Case cases[] = {
      {rewrite<CloudChoice>, "{}", R"({"voice":null})"},
      {rewrite<CloudChoice>, R"({"voice":"nova"})", R"({"voice":"nova"})"},
      {rewrite<CloudChoice>, R"(["nova"])", R"({"voice":"nova"})"},
      {rewrite<Page>, R"({"access_token":"t","name":"N","id":"1"})",
       R"({"id":"1","name":"N","access_token":"t","avatar_url":null})"},
      {rewrite<Page>, R"({"id":"1","name":"N","access_token":"t","avatar_url":"https://a/p.png"})",
       R"({"id":"1","name":"N","access_token":"t","avatar_url":"https://a/p.png"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(VoiceAndPage, ReaderErrorsNameTheRecord) {
  const Case cases[] = {
      {text_outcome<CloudChoice>, R"({"voice":1})", "voice: invalid type: integer `1`, expected a string at line 1 column 10"},
      {text_outcome<CloudChoice>, "[]", "invalid length 0, expected struct CloudChoice with 1 element at line 1 column 2"},
      {text_outcome<CloudChoice>, R"("nova")", "invalid type: string \"nova\", expected struct CloudChoice at line 1 column 6"},
      {text_outcome<Page>, R"({"id":"1","name":"N"})", "missing field `access_token` at line 1 column 21"},
      {text_outcome<Page>, "null", "invalid type: null, expected struct Page at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(VoiceAndPage, SignInPagesKeepOnlyUsableEntries) {
  const auto v = json::parse(R"([
    {"id":"1","access_token":"a","name":"One","avatar_url":"https://x/1.png"},
    {"id":"","access_token":"a"},
    {"id":"2","access_token":""},
    {"id":3,"access_token":"a"},
    "page",
    {"id":"4","access_token":"d","name":7,"avatar_url":"http://x/4.png"},
    {"id":"6","access_token":"f","avatar_url":"https:/"},
    {"id":"5","access_token":"e","name":"","avatar_url":"https://"}
  ])");
  ASSERT_TRUE(v.has_value());
  const auto pages = pages_from_json(*v);
  EXPECT_EQ(json::write_text(pages),
            R"([{"id":"1","name":"One","access_token":"a","avatar_url":"https://x/1.png"},)"
            R"({"id":"4","name":"Page","access_token":"d","avatar_url":null},)"
            R"({"id":"6","name":"Page","access_token":"f","avatar_url":null},)"
            R"({"id":"5","name":"","access_token":"e","avatar_url":"https://"}])");
  EXPECT_TRUE(pages_from_json(json::Value{json::Object{}}).empty());
}

}  // namespace
}  // namespace qv::cloud
