// OBS's saved stream setting from before the hand-over, and its helpers.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/golive/stream_service.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/testkit/json_read.hpp"

namespace qv::golive {
namespace {

using testkit::read_ok;
using testkit::rewrite;
using testkit::text_outcome;

struct Case {
  std::string (*run)(std::string_view);
  const char* input;
  const char* expected;
};

TEST(StreamService, ReadAndWriteForms) {
  const Case cases[] = {
      {rewrite<StreamService>, R"({"settings":{"service":"Twitch"},"x":[1],"kind":"rtmp_common"})",
       R"({"kind":"rtmp_common","settings":{"service":"Twitch"}})"},
      {rewrite<StreamService>, R"(["rtmp_custom",{"server":"rtmp://h/app"}])",
       R"({"kind":"rtmp_custom","settings":{"server":"rtmp://h/app"}})"},
      // OBS's settings are kept as reported, whatever their kind.
      {rewrite<StreamService>, R"({"kind":"k","settings":null})", R"({"kind":"k","settings":null})"},
      {text_outcome<StreamService>, R"({"kind":"k"})", "missing field `settings` at line 1 column 12"},
      {text_outcome<StreamService>, R"({"kind":"k","kind":"k","settings":1})", "duplicate field `kind` at line 1 column 18"},
      {text_outcome<StreamService>, R"({"kind":1,"settings":{}})", "kind: invalid type: integer `1`, expected a string at line 1 column 9"},
      {text_outcome<StreamService>, R"({"kind":"k","settings":{}} x)", "trailing characters at line 1 column 28"},
      {text_outcome<StreamService>, "7", "invalid type: integer `7`, expected struct StreamService at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(StreamService, Labels) {
  struct LabelCase {
    const char* input;
    const char* label;
  };
  const LabelCase cases[] = {
      {R"({"kind":"rtmp_common","settings":{"service":"Twitch"}})", "Twitch"},
      {R"({"kind":"rtmp_common","settings":{"service":"ééééééééééééééééééééééééééééééééééééééééxyz"}})",
       "éééééééééééééééééééééééééééééééééééééééé"},
      {R"({"kind":"rtmp_common","settings":{"service":5}})", "a custom server"},
      {R"({"kind":"rtmp_common","settings":"Twitch"})", "a custom server"},
      {R"({"kind":"rtmp_custom","settings":{"service":"Twitch"}})", "a custom server"},
  };
  for (const auto& c : cases) EXPECT_EQ(obs_service_label(read_ok<StreamService>(c.input)), c.label) << c.input;
}

TEST(StreamService, CustomServiceAndAddressMatch) {
  const StreamService s = custom_rtmp_service("rtmp://127.0.0.1:1935/live", "k1");
  EXPECT_EQ(json::write_text(s),
            R"({"kind":"rtmp_custom","settings":{"bwtest":false,"key":"k1","server":"rtmp://127.0.0.1:1935/live","use_auth":false}})");
  EXPECT_TRUE(aitum_server_field(s, "rtmp://127.0.0.1:1935/live"));
  EXPECT_FALSE(aitum_server_field(s, "rtmp://127.0.0.1:1935/Live"));
  EXPECT_FALSE(aitum_server_field(s, "rtmp://127.0.0.1:1935/live "));
  EXPECT_FALSE(aitum_server_field(read_ok<StreamService>(R"({"kind":"rtmp_common","settings":{"server":"a"}})"), "a"));
  EXPECT_FALSE(aitum_server_field(read_ok<StreamService>(R"({"kind":"rtmp_custom","settings":[]})"), "a"));
  EXPECT_EQ(server_key_json("s\"1", "k"), R"({"server":"s\"1","key":"k"})");
}

}  // namespace
}  // namespace qv::golive
