// Settings of end credits, emote walls, chat highlights and counters: each rule's words
// and the order of the tests.
#include "qv/core/overlays/widget_config.hpp"

#include <gtest/gtest.h>

#include "config_message.hpp"

namespace qv::overlays {
namespace {

using designs::WidgetKind;
using testing::js;
using testing::outcome;

TEST(WidgetConfig, ChecksEachKindsMembers) {
  const std::string theme = "config.theme: choose molten, daylight, arcade, minimal or sticker.";
  struct Case {
    WidgetKind kind;
    std::string config;
    std::string expected;
  } cases[] = {
      {WidgetKind::Alerts, R"([1,2])", "ok"},
      {WidgetKind::Chat, R"({"theme":"Molten"})", "ok"},
      {WidgetKind::Counter, R"("x")", "config: must be an object."},
      {WidgetKind::Counter, R"({"theme":"Molten"})", theme},
      {WidgetKind::EndCredits, R"({"theme":"Molten"})", theme},
      {WidgetKind::EmoteWall, R"({"theme":"Molten"})", theme},
      {WidgetKind::ChatHighlight, R"({"theme":1})", "config.theme: must be text."},
      {WidgetKind::ChatHighlight, R"({"theme":null,"other":{}})", "ok"},

      {WidgetKind::Counter, R"({"goal":100000000})", "ok"},
      {WidgetKind::Counter, R"({"goal":null})", "ok"},
      {WidgetKind::Counter, R"({"goal":0})", "config.goal: must be between 1 and 100000000, or empty for none."},
      {WidgetKind::Counter, R"({"goal":100000001})",
       "config.goal: must be between 1 and 100000000, or empty for none."},
      {WidgetKind::Counter, R"({"goal":5.0})", "config.goal: must be a whole number, or empty for none."},
      {WidgetKind::Counter, R"({"goal":-5})", "config.goal: must be a whole number, or empty for none."},
      {WidgetKind::Counter, R"({"look":3})", "config.look: must be text."},
      {WidgetKind::Counter, R"({"motion":"spin"})", "config.motion: choose roll, pop, none."},
      {WidgetKind::Counter, R"({"platforms":[]})", "config.platforms: choose at least one of twitch, youtube, kick."},
      {WidgetKind::Counter, R"({"platforms":"kick"})", "config.platforms: must be a list."},
      {WidgetKind::Counter, R"({"platforms":["kick",1]})", "config.platforms: each entry must be text."},
      {WidgetKind::Counter, R"({"metrics":["subs"]})", "config.metrics: choose from followers, paid_subs."},
      {WidgetKind::Counter, R"({"metrics":["followers","followers"]})", "config.metrics: 'followers' is listed twice."},
      {WidgetKind::Counter, R"({"metrics":["followers","paid_subs","followers"]})",
       "config.metrics: choose at least one of followers, paid_subs."},
      {WidgetKind::Counter, R"({"label":"a\tb"})", "config.label: keep the label on one line up to 40 characters."},

      {WidgetKind::EmoteWall, R"({"platforms":[]})", "ok"},
      {WidgetKind::EmoteWall, R"({"platforms":null})", "config.platforms: must be a list of platforms."},
      {WidgetKind::EmoteWall, R"({"platforms":["facebook"]})",
       "config.platforms: choose from twitch, youtube and kick."},
      {WidgetKind::EmoteWall, R"({"platforms":["kick","kick"]})", "config.platforms: 'kick' is listed twice."},
      {WidgetKind::EmoteWall, R"({"max_emotes":4})", "config.max_emotes: must be a whole number from 5 to 120."},
      {WidgetKind::EmoteWall, R"({"max_emotes":"10"})", "config.max_emotes: must be a whole number from 5 to 120."},
      {WidgetKind::EmoteWall, R"({"size":null})", "config.size: must be a whole number from 24 to 128 px."},
      {WidgetKind::EmoteWall, R"({"size":129})", "config.size: must be between 24 and 128 px."},
      {WidgetKind::EmoteWall, R"({"lifetime_s":2.5})", "ok"},
      {WidgetKind::EmoteWall, R"({"lifetime_s":0.5})", "config.lifetime_s: must be between 1 and 20 seconds."},
      {WidgetKind::EmoteWall, R"({"lifetime_s":"2"})", "config.lifetime_s: must be a number from 1 to 20 seconds."},
      {WidgetKind::EmoteWall, R"({"physics":null})", "config.physics: must be bounce, rain or fountain."},
      {WidgetKind::EmoteWall, R"({"physics":"snow"})", "config.physics: choose bounce, rain or fountain."},

      {WidgetKind::ChatHighlight, R"({"duration_s":null})", "ok"},
      {WidgetKind::ChatHighlight, R"({"duration_s":4})",
       "config.duration_s: leave empty to stay until dismissed, or pick 5 to 3600 seconds."},
      {WidgetKind::ChatHighlight, R"({"font_size":null})",
       "config.font_size: must be a whole number from 14 to 48 px."},
      {WidgetKind::ChatHighlight, R"({"font_size":49})", "config.font_size: must be between 14 and 48 px."},
      {WidgetKind::ChatHighlight, R"({"show_platform":0})", "config.show_platform: must be true or false."},

      {WidgetKind::EndCredits, R"({"title":")" + std::string(80, 't') + R"("})", "ok"},
      {WidgetKind::EndCredits, R"({"title":")" + std::string(81, 't') + R"("})",
       "config.title: keep the heading on one line up to 80 characters."},
      {WidgetKind::EndCredits, R"({"title":"a\nb"})",
       "config.title: keep the heading on one line up to 80 characters."},
      {WidgetKind::EndCredits, R"({"sections":[]})", "config.sections: choose 1 to 6 credits sections."},
      {WidgetKind::EndCredits, R"({"sections":null})", "config.sections: must be a list of sections."},
      {WidgetKind::EndCredits, R"({"sections":["subs","subs"]})", "config.sections: 'subs' is listed twice."},
      {WidgetKind::EndCredits, R"({"sections":["Subs"]})", "config.sections: unknown section 'Subs'."},
      {WidgetKind::EndCredits, R"({"sections":[1]})", "config.sections: each section must be text."},
      {WidgetKind::EndCredits, R"({"speed":301})", "config.speed: scroll speed must be between 20 and 300."},
      {WidgetKind::EndCredits, R"({"speed":null})", "config.speed: scroll speed must be a number from 20 to 300."},
      {WidgetKind::EndCredits, R"({"font":2})", "config.font: must be a font name."},
      {WidgetKind::EndCredits, R"({"font":"Comic;"})", "config.font: choose one of the built-in fonts or \"system\"."},
      {WidgetKind::EndCredits, R"({"text_color":""})", "ok"},
      {WidgetKind::EndCredits, R"({"text_color":"#ABC"})", "ok"},
      {WidgetKind::EndCredits, R"({"text_color":"red"})",
       "config.text_color: use a hex colour like #eef0f5 or clear it for the theme default."},
      {WidgetKind::EndCredits, R"({"background":false})", "config.background: must be a hex colour like #eef0f5."},
      {WidgetKind::EndCredits, R"({"loop":"no"})", "config.loop: must be true or false."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(check_widget_config(c.kind, js(c.config))), c.expected) << c.config;
  }
}

}  // namespace
}  // namespace qv::overlays
