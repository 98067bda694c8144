// The small request bodies: what each accepts and how it refuses.
#include "qv/server/routes/request_bodies.hpp"

#include <gtest/gtest.h>

namespace qv::server {
namespace {

template <class T>
std::string refusal(std::string_view text) {
  auto r = json::read_text<T>(text);
  return r.has_value() ? std::string("(accepted)") : r.error().text_with_path();
}

TEST(RequestBodies, ReadAndRefuse) {
  EXPECT_TRUE(json::read_text<GoLiveOnBody>(R"({"on":true})").value().on);
  EXPECT_EQ(refusal<GoLiveOnBody>(R"({"on":true,"x":1})"), "unknown field `x`, expected `on` at line 1 column 14");
  EXPECT_EQ(refusal<GoLiveOnBody>("[]"), "invalid length 0, expected struct OnBody with 1 element at line 1 column 2");
  EXPECT_TRUE(json::read_text<OnBody>(R"({"on":true,"x":1})").value().on);
  EXPECT_EQ(refusal<OnBody>(R"({"on":"true"})"),
            "on: invalid type: string \"true\", expected a boolean at line 1 column 12");

  auto settings = json::read_text<SettingsBody>(R"({"settings":null})");
  ASSERT_TRUE(settings.has_value());
  EXPECT_TRUE(settings->settings.is_null());
  EXPECT_EQ(refusal<SettingsBody>("{}"), "missing field `settings` at line 1 column 2");

  auto from = json::read_text<FromBody>("{}");
  ASSERT_TRUE(from.has_value());
  EXPECT_EQ(from->from, "");
  EXPECT_FALSE(from->from_item.has_value());
  EXPECT_EQ(refusal<FromBody>(R"({"from_item":{"scene":"A","id":"1"}})"),
            "from_item.id: invalid type: string \"1\", expected i64 at line 1 column 34");

  auto clip = json::read_text<ClipFiltersBody>(R"({"name":"Cam","item":null})");
  ASSERT_TRUE(clip.has_value());
  EXPECT_FALSE(clip->item.has_value());
  EXPECT_EQ(json::read_text<NameBody>(R"({"name":"S"})").value().vertical, false);
  EXPECT_EQ(refusal<IdBody>(R"({"id":"a","id":"b"})"), "duplicate field `id` at line 1 column 14");
}

}  // namespace
}  // namespace qv::server
