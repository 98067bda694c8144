// The OBS link settings, the smart settings and the remote-control change body.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/settings/obs_settings.hpp"
#include "qv/core/settings/obs_ws_patch.hpp"
#include "qv/core/settings/smart_settings.hpp"
#include "qv/testkit/json_read.hpp"

namespace qv::settings {
namespace {

using testkit::read_ok;
using testkit::rewrite;
using testkit::text_outcome;
using testkit::value_text;

struct Case {
  std::string (*run)(std::string_view);
  const char* input;
  const char* expected;
};

TEST(LinkSettings, ReadAndWriteForms) {
  const Case cases[] = {
      // ObsSettings: host and port required; manual three-valued, left out when unset.
      {rewrite<ObsSettings>, R"({"host":"h","port":4456})", R"({"host":"h","port":4456})"},
      {rewrite<ObsSettings>, R"({"manual":true,"port":1,"host":"h","x":1})", R"({"host":"h","port":1,"manual":true})"},
      {rewrite<ObsSettings>, R"({"host":"h","port":2,"manual":null})", R"({"host":"h","port":2})"},
      {rewrite<ObsSettings>, R"(["h",80,false])", R"({"host":"h","port":80,"manual":false})"},
      // SmartSettings: every member has a default; the row is written whole in order.
      {rewrite<SmartSettings>, "{}",
       R"({"moderation":"off","act_timeout_s":60,"rules":"","replies":false,"about":"","about_approved":null,"reply_gap_s":60})"},
      {rewrite<SmartSettings>,
       R"({"reply_gap_s":30,"about_approved":"ab","moderation":"act","replies":true})",
       R"({"moderation":"act","act_timeout_s":60,"rules":"","replies":true,"about":"","about_approved":"ab","reply_gap_s":30})"},
      // ObsWsPatch: absent and null both mean "leave as is".
      {rewrite<ObsWsPatch>, "{}", "{}"},
      {rewrite<ObsWsPatch>, R"({"enabled":null,"port":1000,"lan":false})", R"({"port":1000,"lan":false})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(LinkSettings, ReaderErrorsNameTheRecord) {
  const Case cases[] = {
      {text_outcome<ObsSettings>, R"({"port":4455})", "missing field `host` at line 1 column 13"},
      {text_outcome<ObsSettings>, R"({"host":"h","port":65536})",
       "port: invalid value: integer `65536`, expected u16 at line 1 column 24"},
      {text_outcome<ObsSettings>, R"({"host":"h","port":1,"port":2})", "duplicate field `port` at line 1 column 27"},
      {text_outcome<ObsSettings>, "null", "invalid type: null, expected struct ObsSettings at line 1 column 4"},
      {text_outcome<SmartSettings>, R"(["act",10,"r",true,"a",null])", "ok"},
      {text_outcome<SmartSettings>, "5", "invalid type: integer `5`, expected struct SmartSettings at line 1 column 1"},
      {text_outcome<SmartSettings>, R"({"moderation":"Act"})",
       "moderation: unknown variant `Act`, expected one of `off`, `suggest`, `act` at line 1 column 19"},
      {text_outcome<SmartSettings>, R"({"reply_gap_s":null})",
       "reply_gap_s: invalid type: null, expected u32 at line 1 column 19"},
      {text_outcome<SmartSettings>, R"({"act_timeout_s":-1})",
       "act_timeout_s: invalid value: integer `-1`, expected u32 at line 1 column 19"},
      {text_outcome<ObsWsPatch>, R"({"port":-1})", "port: invalid value: integer `-1`, expected u16 at line 1 column 10"},
      {text_outcome<ObsWsPatch>, R"({"lan":"yes"})",
       "lan: invalid type: string \"yes\", expected a boolean at line 1 column 12"},
      {text_outcome<ObsWsPatch>, "true", "invalid type: boolean `true`, expected struct ObsWsPatch at line 1 column 4"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.input;
}

TEST(LinkSettings, FollowingObsOwnConfig) {
  struct FollowCase {
    const char* input;
    bool follows;
  };
  const FollowCase cases[] = {
      {R"({"host":"127.0.0.1","port":4455})", true},
      {R"({"host":"127.0.0.1","port":4456})", false},
      {R"({"host":"localhost","port":4455})", false},
      {R"({"host":"10.0.0.2","port":1,"manual":false})", true},
      {R"({"host":"127.0.0.1","port":4455,"manual":true})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(read_ok<ObsSettings>(c.input).follows_obs_config(), c.follows) << c.input;
  EXPECT_TRUE(ObsSettings{}.follows_obs_config());
}

TEST(LinkSettings, ValueFormIsSorted) {
  EXPECT_EQ(value_text(ObsSettings{}), R"({"host":"127.0.0.1","port":4455})");
}

}  // namespace
}  // namespace qv::settings
