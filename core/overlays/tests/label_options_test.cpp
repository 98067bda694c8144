// Label widget options: the raw-member checks, the typed read with its defaults, and
// the range checks after it.
#include "qv/core/overlays/label_options.hpp"

#include <gtest/gtest.h>

#include "config_message.hpp"

namespace qv::overlays {
namespace {

using testing::js;
using testing::outcome;

const std::string kAnims =
    "none, wave, wiggle, bounce, pop, type, glow, cascade, pop_wave, decode, shine, neon, rgb, stretch, spin, "
    "slice, flow, liquid, fade_up, zoom_in, flip_in, slide_in, word_rise";
const std::string kLoops =
    "none, wave, wiggle, bounce, jello, rubberband, swing, tada, heartbeat, pulse, wobble, shake, float, halo";

// A label config with source "latest_follower" and the given extra members.
std::string label(std::string_view extra) { return R"({"source":"latest_follower")" + std::string(extra) + "}"; }

TEST(LabelOptions, ReadsDefaultsAndSetValues) {
  const auto plain = check_label_config(js(label("")));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->source, labels::LabelSource::LatestFollower);
  EXPECT_EQ(plain->template_text, "{value}");
  EXPECT_EQ(plain->theme, "molten");
  EXPECT_EQ(plain->train_window_s, 120u);
  EXPECT_EQ(plain->train_step_s, 15u);
  EXPECT_EQ(plain->train_max_s, 300u);
  EXPECT_EQ(plain->train_threshold, 3u);
  EXPECT_FALSE(plain->text_anim.has_value());

  const auto set = check_label_config(
      js(R"({"source":"combo_train","text_anim":"word_rise","text_loop":"halo","timezone_offset_min":-720})"));
  ASSERT_TRUE(set.has_value());
  EXPECT_EQ(set->source, labels::LabelSource::HypeTrain);
  EXPECT_EQ(set->text_anim, looks::TextEffect::WordRise);
  EXPECT_EQ(set->text_loop, looks::TextLoop::Halo);
  EXPECT_EQ(set->timezone_offset_min, -720);
}

TEST(LabelOptions, RefusesWithTheFirstProblem) {
  struct Case {
    std::string config;
    std::string expected;
  } cases[] = {
      {R"(null)", "config: must be an object."},
      {R"({})", "config.source: pick a label source."},
      {R"({"source":3})", "config.source: pick a label source."},
      {R"({"source":"Latest_Follower"})", "config.source: unknown label source 'Latest_Follower'."},
      {label(R"(,"template":")" + std::string(240, 't') + R"(")"), "ok"},
      {label(R"(,"template":")" + std::string(241, 't') + R"(")"), "config.template: can be up to 240 characters."},
      {label(R"(,"template":null)"), "config.template: must be text."},
      {label(R"(,"template":"Hi {value")"), "config.template: a '{' at character 3 is never closed."},
      {label(R"(,"theme":")" + std::string(40, 'a') + R"(")"), "ok"},
      {label(R"(,"theme":")" + std::string(41, 'a') + R"(")"), "config.theme: use a valid theme id."},
      {label(R"(,"theme":"my theme")"), "config.theme: use a valid theme id."},
      {label(R"(,"theme":"a.b")"), "config.theme: use a valid theme id."},
      {label(R"(,"theme":null)"), "config.theme: must be text."},
      {label(R"(,"text_anim":null)"), "ok"},
      {label(R"(,"text_anim":"Wave")"), "config.text_anim: \"Wave\" isn't one of " + kAnims + "."},
      {label(R"(,"text_anim":")" + std::string(100, 'w') + R"(")"),
       "config.text_anim: \"" + std::string(40, 'w') + "\" isn't one of " + kAnims + "."},
      {label(R"(,"text_anim":1)"), "config.text_anim: must be text."},
      {label(R"(,"text_loop":"spin")"), "config.text_loop: \"spin\" isn't one of " + kLoops + "."},
      {label(R"(,"train_window_s":"120")"),
       "config: invalid label options (invalid type: string \"120\", expected u32)."},
      {label(R"(,"train_window_s":-1)"), "config: invalid label options (invalid value: integer `-1`, expected u32)."},
      {label(R"(,"timezone":"Mars/Olympus")"), "config.timezone: unsupported timezone 'Mars/Olympus'."},
      {label(R"(,"timezone_offset_min":840)"), "ok"},
      {label(R"(,"timezone_offset_min":841)"), "config.timezone_offset_min: must be -720 to 840 minutes."},
      {label(R"(,"train_window_s":9)"), "config.train_window_s: must be 10 to 3600 seconds."},
      {label(R"(,"train_step_s":0)"), "config.train_step_s: must be 1 to 600 seconds."},
      {label(R"(,"train_max_s":7201)"), "config.train_max_s: must be 10 to 7200 seconds."},
      {label(R"(,"train_max_s":100)"), "config.train_max_s: must be at least train_window_s."},
      {label(R"(,"train_max_s":120)"), "ok"},
      {label(R"(,"train_threshold":51)"), "config.train_threshold: must be 1 to 50 events."},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(check_label_config(js(c.config))), c.expected) << c.config;
}

}  // namespace
}  // namespace qv::overlays
