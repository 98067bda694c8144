// Layer configs and style objects: required keys, each field rule's words, quoting and
// the plain tests behind them.
#include "qv/core/overlays/layer_config.hpp"

#include <gtest/gtest.h>

#include "config_message.hpp"
#include "qv/core/overlays/field_checks.hpp"

namespace qv::overlays {
namespace {

using testing::js;
using testing::outcome;

const std::string kTypes = "image, video, text, shape, frame, webcam, brand, fx, music, sound";

TEST(LayerConfig, ChecksKnownKeysByType) {
  const std::string long_value(100, 'x');
  struct Case {
    std::string config;
    std::string expected;
  } cases[] = {
      {R"([])", "config: must be an object."},
      {R"({})", "config.type: say which kind of layer this is."},
      {R"({"type":null})", "config.type: say which kind of layer this is."},
      {R"({"type":3})", "config.type: must be text."},
      {R"({"type":"Text"})", "config.type: \"Text\" isn't one of " + kTypes + "."},
      {R"({"type":"text","size":6,"nonsense":[1]})", "ok"},
      {R"({"type":"text","size":400})", "ok"},
      {R"({"type":"text","size":null})", "ok"},
      {R"({"type":"text","size":5.5})", "config.size: must be a number from 6 to 400."},
      {R"({"type":"text","size":"12"})", "config.size: must be a number from 6 to 400."},
      {R"({"type":"text","letter_spacing":-0.3})", "config.letter_spacing: must be a number from -0.2 to 1."},
      {R"({"type":"text","countdown":0})", "config.countdown: must be a number from 1 to 86400."},
      {R"({"type":"text","color":"#abc"})", "ok"},
      {R"({"type":"text","color":"transparent"})", "ok"},
      {R"({"type":"text","color":"#abcde"})", "config.color: \"#abcde\" isn't a colour; use #rrggbb."},
      {R"({"type":"text","color":""})", "config.color: \"\" isn't a colour; use #rrggbb."},
      {R"({"type":"text","align":")" + long_value + R"("})",
       "config.align: \"" + std::string(40, 'x') + "\" isn't one of left, center, right."},
      {R"({"type":"text","uppercase":"yes"})", "config.uppercase: must be true or false."},
      {R"({"type":"text","text":")" + std::string(501, 'a') + R"("})", "config.text: can be up to 500 characters."},
      {R"({"type":"text","font":"Open Sans"})", "ok"},
      {R"({"type":"text","font":"Open  Sans"})",
       "config.font: \"Open  Sans\" isn't a font name (letters, digits, spaces and hyphens)."},
      {R"({"type":"text","font":" Open"})",
       "config.font: \" Open\" isn't a font name (letters, digits, spaces and hyphens)."},
      {R"({"type":"text","font":"a;b"})",
       "config.font: \"a;b\" isn't a font name (letters, digits, spaces and hyphens)."},
      {R"({"type":"image"})", "config.media: pick a picture for this layer."},
      {R"({"type":"image","media":7})", "config.media: must be text."},
      {R"({"type":"image","media":"asset:pics/cat.png"})", "ok"},
      {R"({"type":"image","media":"asset:/pics/cat.png"})",
       "config.media: \"asset:/pics/cat.png\" isn't a file from your media library."},
      {R"({"type":"image","media":"asset:pics/../cat.png"})",
       "config.media: \"asset:pics/../cat.png\" isn't a file from your media library."},
      {R"({"type":"image","media":"asset:pics//cat.png"})",
       "config.media: \"asset:pics//cat.png\" isn't a file from your media library."},
      {R"({"type":"image","media":"asset:Pics/cat.png"})",
       "config.media: \"asset:Pics/cat.png\" isn't a file from your media library."},
      {R"({"type":"image","media":")" + std::string(64, 'A') + R"("})", "ok"},
      {R"({"type":"image","media":")" + std::string(65, 'A') + R"("})",
       "config.media: \"" + std::string(40, 'A') + "\" isn't a file from your media library."},
      {R"({"type":"video"})", "config.media: pick a video for this layer."},
      {R"({"type":"video","media":"abc","alt_media":"x y"})",
       "config.alt_media: \"x y\" isn't a file from your media library."},
      {R"({"type":"video","media":"abc","playback_rate":0.2})",
       "config.playback_rate: must be a number from 0.25 to 4."},
      {R"({"type":"fx"})", "config.preset: pick a motion background."},
      {R"({"type":"fx","preset":"lava"})",
       "config.preset: \"lava\" isn't one of hex, nightdrive, wasteland, circuit, tunnel, dunes, forge, arena, "
       "coderain, orbit, sonar, confetti, embers, snow, sparkles."},
      {R"({"type":"sound","at_zero":"boom"})",
       "config.at_zero: \"boom\" isn't one of whoosh, riser, impact, tick, chime, glitch."},
      {R"({"type":"webcam","label":")" + std::string(41, 'l') + R"("})", "config.label: can be up to 40 characters."},
      {R"({"type":"shape","angle":361})", "config.angle: must be a number from 0 to 360."},
      {R"({"type":"music","title_size":7})", "config.title_size: must be a number from 8 to 160."},
      {R"({"type":"brand","variant":"logo"})", "config.variant: \"logo\" isn't one of mark, badge, watermark."},
      {R"({"type":"brand","anim":"fade"})", "config.anim: must be an object."},
      {R"({"type":"brand","anim":null})", "ok"},
      {R"({"type":"brand","anim":{"delay_ms":10001}})", "config.anim.delay_ms: must be a number from 0 to 10000."},
      {R"({"type":"brand","anim":{"loop":"spin"}})",
       "config.anim.loop: \"spin\" isn't one of none, float, pulse, shimmer, drift."},
      {R"j({"type":"brand","css":"@IMPORT url(x)"})j", "config.css: @import isn't allowed; paste the CSS itself."},
      {R"({"type":"brand","css":5})", "config.css: must be text."},
      // The type's own fields come before anim and css.
      {R"({"type":"brand","anim":1,"color":"red"})", "config.color: \"red\" isn't a colour; use #rrggbb."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(check_layer_widget_config(js(c.config))), c.expected) << c.config;
  }
}

TEST(LayerConfig, ChecksStyleObjects) {
  struct Case {
    std::string style;
    std::string expected;
  } cases[] = {
      {R"(null)", "config.style: must be an object."},
      {R"({"variant":"dark_mode","radius":64,"brand":"edge"})", "ok"},
      {R"({"variant":")" + std::string(24, 'a') + R"("})", "ok"},
      {R"({"variant":")" + std::string(25, 'a') + R"("})",
       "config.style.variant: use a short name in lowercase letters."},
      {R"({"variant":"Dark"})", "config.style.variant: use a short name in lowercase letters."},
      {R"({"variant":""})", "config.style.variant: use a short name in lowercase letters."},
      {R"({"font":"x;"})", "config.style.font: \"x;\" isn't a font name (letters, digits, spaces and hyphens)."},
      {R"({"muted":"#12"})", "config.style.muted: \"#12\" isn't a colour; use #rrggbb."},
      {R"({"font_size":121})", "config.style.font_size: must be a number from 8 to 120."},
      {R"({"brand":"top"})",
       "config.style.brand: \"top\" isn't one of corner, divider, watermark, notch, badge, edge."},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(check_style(js(c.style))), c.expected) << c.style;
}

TEST(FieldChecks, PlainTests) {
  EXPECT_TRUE(is_colour("#ABCDEF12"));
  EXPECT_TRUE(is_colour("#abcd"));
  EXPECT_FALSE(is_colour(""));
  EXPECT_FALSE(is_colour("abc"));
  EXPECT_FALSE(is_colour("#abg"));
  EXPECT_FALSE(is_colour("Transparent"));

  EXPECT_TRUE(is_plain_name("Noto Sans-Bold 2"));
  EXPECT_TRUE(is_plain_name("Ünïcödé 字体"));
  EXPECT_TRUE(is_plain_name(std::string(60, 'a')));
  EXPECT_FALSE(is_plain_name(std::string(61, 'a')));
  EXPECT_FALSE(is_plain_name(""));
  EXPECT_FALSE(is_plain_name("Sans "));
  EXPECT_FALSE(is_plain_name("Sans_Bold"));

  EXPECT_TRUE(is_media_ref("asset:" + std::string(200, 'a')));
  EXPECT_FALSE(is_media_ref("asset:" + std::string(201, 'a')));
  EXPECT_FALSE(is_media_ref("asset:"));
  EXPECT_FALSE(is_media_ref(""));
  EXPECT_FALSE(is_media_ref("abc-1"));
}

TEST(CssCheck, NormalFormHidesNothing) {
  struct Case {
    std::string css;
    std::string expected;
  } cases[] = {
      {"", "ok"},
      {std::string(20000, 'a'), "ok"},
      {std::string(20001, 'a'), "config.css: custom CSS can be up to 20000 characters."},
      {"@imp/**/ort 'x';", "config.css: @import isn't allowed; paste the CSS itself."},
      {"@\\69mport 'x';", "config.css: @import isn't allowed; paste the CSS itself."},
      {"a{content:'/*'} @import", "config.css: @import isn't allowed; paste the CSS itself."},
      {"a{b:javascript:x; @import}", "config.css: @import isn't allowed; paste the CSS itself."},
      {"a{b:JavaScript:x}", "config.css: \"javascript:\" isn't allowed in custom CSS."},
      {"a{b:image-set('data:image/png;base64,AA' 1x)}", "config.css: \"image-set(\" isn't allowed in custom CSS."},
      {"@font-face{src:src(x)}", "config.css: \"src(\" isn't allowed in custom CSS."},
      {"a{b:URL(  \"data:image/png;base64,AA\")}", "ok"},
      {"a{b:url(https://x/y.png)}",
       "config.css: url() can only use data:image/… pictures; files from the internet aren't allowed."},
      {"a{b:url()}", "config.css: url() can only use data:image/… pictures; files from the internet aren't allowed."},
  };
  for (const Case& c : cases) {
    json::Object config{{"type", "brand"}, {"css", c.css}};
    EXPECT_EQ(outcome(check_layer_widget_config(json::Value(config))), c.expected) << c.css;
  }
}

}  // namespace
}  // namespace qv::overlays
