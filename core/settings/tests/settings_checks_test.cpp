// The checks of stream information, presets and the show settings, and the hotkey
// names list of the OBS-protocol server.
#include <gtest/gtest.h>

#include <functional>

#include "qv/core/settings/obs_hotkeys.hpp"
#include "qv/core/settings/show_config_check.hpp"
#include "qv/core/settings/stream_info_check.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {
namespace {

std::string repeat(std::string_view piece, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += piece;
  return s;
}

std::vector<std::string> numbered(std::string_view stem, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(std::string(stem) + std::to_string(i));
  return out;
}

TEST(StreamInfoFieldsCheck, CleansOrRefusesEachMember) {
  const std::string title_empty = "title: write a title, or leave it out to keep the current one.";
  const std::string language = "language: a two-letter code like en, hi or es.";
  const std::string category_id = "category: that category id isn't one a platform gave.";
  auto tag_msg = [](std::string_view tag) {
    return "tags: \"" + std::string(tag) + "\" can only have letters and numbers, up to 25 (no spaces).";
  };
  struct Case {
    const char* what;
    std::function<void(StreamInfo&)> in;
    std::function<void(StreamInfo&)> cleaned;  // null: the message below
    std::string message;
  };
  const auto same = [](StreamInfo&) {};
  const Case cases[] = {
      {"title one space", [](StreamInfo& s) { s.title = " "; }, nullptr, title_empty},
      {"title controls only", [](StreamInfo& s) { s.title = "\x01\x7f\u0085"; }, nullptr, title_empty},
      {"title controls to spaces", [](StreamInfo& s) { s.title = "\tHi\nthere "; },
       [](StreamInfo& s) { s.title = "Hi there"; }, ""},
      {"title 140", [](StreamInfo& s) { s.title = " " + repeat("é", 140) + " "; },
       [](StreamInfo& s) { s.title = repeat("é", 140); }, ""},
      {"title 141", [](StreamInfo& s) { s.title = repeat("x", 141); }, nullptr,
       "title: 140 characters at most (Twitch's limit)."},
      {"category trimmed",
       [](StreamInfo& s) {
         s.category = Category{" Chess ", {"509", std::nullopt, "a-9"}};
       },
       [](StreamInfo& s) {
         s.category = Category{"Chess", {"509", std::nullopt, "a-9"}};
       },
       ""},
      {"category blank",
       [](StreamInfo& s) {
         s.category = Category{"  ", {}};
       },
       nullptr, "category: pick a category (1 to 100 characters)."},
      {"category id with space",
       [](StreamInfo& s) {
         s.category = Category{"Chess", {std::nullopt, "a b", {}}};
       },
       nullptr, category_id},
      {"category id empty",
       [](StreamInfo& s) {
         s.category = Category{"Chess", {"", {}, {}}};
       },
       nullptr, category_id},
      {"category id 41",
       [](StreamInfo& s) {
         s.category = Category{"Chess", {{}, {}, repeat("a", 41)}};
       },
       nullptr, category_id},
      {"tags deduped",
       [](StreamInfo& s) {
         s.tags = std::vector<std::string>{"#Chill", "chill", "CHILL", " ##retro "};
       },
       [](StreamInfo& s) {
         s.tags = std::vector<std::string>{"Chill", "retro"};
       },
       ""},
      {"tags only empty",
       [](StreamInfo& s) {
         s.tags = std::vector<std::string>{"", " # "};
       },
       [](StreamInfo& s) { s.tags = std::vector<std::string>{}; }, ""},
      {"tag with space", [](StreamInfo& s) { s.tags = std::vector<std::string>{"lo fi"}; }, nullptr, tag_msg("lo fi")},
      {"tag with dash", [](StreamInfo& s) { s.tags = std::vector<std::string>{"lo-fi"}; }, nullptr, tag_msg("lo-fi")},
      {"tag 26 cut at 40", [](StreamInfo& s) { s.tags = std::vector<std::string>{repeat("a", 45)}; }, nullptr,
       tag_msg(repeat("a", 40))},
      {"ten tags", [](StreamInfo& s) { s.tags = numbered("t", 10); }, same, ""},
      {"eleven tags", [](StreamInfo& s) { s.tags = numbered("t", 11); }, nullptr, "tags: 10 tags at most."},
      {"language EN", [](StreamInfo& s) { s.language = " EN "; }, [](StreamInfo& s) { s.language = "en"; }, ""},
      {"language Other", [](StreamInfo& s) { s.language = "Other"; }, [](StreamInfo& s) { s.language = "other"; }, ""},
      {"language eng", [](StreamInfo& s) { s.language = "eng"; }, nullptr, language},
      {"language e1", [](StreamInfo& s) { s.language = "e1"; }, nullptr, language},
      {"language empty", [](StreamInfo& s) { s.language = ""; }, nullptr, language},
      {"description tab removed", [](StreamInfo& s) { s.description = " one\ttwo\r\nthree "; },
       [](StreamInfo& s) { s.description = "onetwo\nthree"; }, ""},
      {"description empty kept", [](StreamInfo& s) { s.description = "  "; }, [](StreamInfo& s) { s.description = ""; },
       ""},
      {"description 5001", [](StreamInfo& s) { s.description = repeat("d", 5001); }, nullptr,
       "description: 5000 characters at most (YouTube's limit)."},
      {"description angle", [](StreamInfo& s) { s.description = "a > b"; }, nullptr,
       "description: YouTube doesn't allow < or > in a description."},
      {"thumbnail trimmed", [](StreamInfo& s) { s.thumbnail = " pic_1-a "; },
       [](StreamInfo& s) { s.thumbnail = "pic_1-a"; }, ""},
      {"thumbnail path", [](StreamInfo& s) { s.thumbnail = "../x"; }, nullptr,
       "thumbnail: pick a picture from your media library."},
      {"title checked first",
       [](StreamInfo& s) {
         s.title = "";
         s.language = "xyz";
       },
       nullptr, title_empty},
  };
  for (const Case& c : cases) {
    StreamInfo in;
    c.in(in);
    const auto out = check_stream_info_fields(in);
    if (c.cleaned) {
      StreamInfo expected = in;
      c.cleaned(expected);
      EXPECT_EQ(out, expected) << c.what;
    } else {
      EXPECT_EQ(out, fail(c.message)) << c.what;
    }
  }
}

TEST(StreamInfoPresetCheck, OverridesAndTheWholeRecord) {
  const std::string nothing = "Fill in at least one of title, category, tags, language, description or thumbnail.";
  StreamInfo kick_only;
  kick_only.per.kick = StreamInfo{};
  kick_only.per.kick->title = " Kick title ";
  StreamInfo kick_cleaned = kick_only;
  kick_cleaned.per.kick->title = "Kick title";
  EXPECT_EQ(check_stream_info_preset(kick_only), kick_cleaned);

  EXPECT_EQ(check_stream_info_preset(StreamInfo{}), fail(nothing));
  StreamInfo empty_overrides;
  empty_overrides.per.twitch = StreamInfo{};
  empty_overrides.per.youtube = StreamInfo{};
  EXPECT_EQ(check_stream_info_preset(empty_overrides), fail(nothing));
  StreamInfo dropped = empty_overrides;
  dropped.title = "Shared";
  EXPECT_EQ(check_stream_info_preset(dropped)->per.empty(), true);

  StreamInfo nested;
  nested.per.youtube = StreamInfo{};
  nested.per.youtube->per.twitch = StreamInfo{};
  EXPECT_EQ(check_stream_info_preset(nested),
            fail(std::string("per.youtube: a platform's own fields can't have their own per-platform fields.")));

  StreamInfo bad_yt;
  bad_yt.title = "";  // the shared members are checked after the overrides
  bad_yt.per.youtube = StreamInfo{};
  bad_yt.per.youtube->title = repeat("x", 141);
  EXPECT_EQ(check_stream_info_preset(bad_yt),
            fail(std::string("per.youtube.title: 140 characters at most (Twitch's limit).")));

  StreamInfo merged;
  merged.title = "Shared";
  merged.category = Category{"Chess", {}};
  merged.per.youtube = StreamInfo{};
  merged.per.youtube->tags = std::vector<std::string>{"yt"};
  const StreamInfo yt = merged.for_platform(Platform::YouTube);
  EXPECT_EQ(yt.title, "Shared");
  EXPECT_EQ(yt.category, merged.category);
  EXPECT_EQ(yt.tags, std::vector<std::string>{"yt"});
  EXPECT_TRUE(yt.per.empty());
}

TEST(PresetSaveCheck, NameClashesAndInfo) {
  auto preset = [](std::string id, std::string name) {
    Preset p;
    p.id = std::move(id);
    p.name = std::move(name);
    p.info.title = "T";
    return p;
  };
  const std::vector<Preset> existing{preset("a", "MAIN"), preset("b", "Äpfel")};
  EXPECT_EQ(check_preset_save(preset("c", " Main "), existing),
            fail(std::string("A preset called \"Main\" already exists.")));
  EXPECT_EQ(check_preset_save(preset("a", "main"), existing)->name, "main");
  EXPECT_EQ(check_preset_save(preset("c", "äpfel"), existing)->name, "äpfel");
  EXPECT_EQ(check_preset_save(preset("c", "  "), existing),
            fail(std::string("name: give the preset a name of 1 to 60 characters.")));
  EXPECT_EQ(check_preset_save(preset("c", repeat("n", 61)), existing),
            fail(std::string("name: give the preset a name of 1 to 60 characters.")));
  Preset empty_info = preset("c", "New");
  empty_info.info = StreamInfo{};
  EXPECT_EQ(check_preset_save(empty_info, existing),
            fail(std::string("Fill in at least one of title, category, tags, language, description or thumbnail.")));
}

TEST(ShowConfigCheck, RulesInOrder) {
  const std::string at_zero = "at_zero.chat: 1 to 400 characters on one line, or turn it off.";
  const std::string recap = "recap_message: 1 to 400 characters, or turn it off.";
  const std::string sources = "mic_sources: 10 sources at most each.";
  const std::string names = "mic_sources: source names are 1 to 100 characters.";
  const std::string unclosed = "recap_message: " + templates::parse_template("Bye {thanks").error().message();
  struct Case {
    const char* what;
    std::function<void(ShowConfig&)> change;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"defaults", [](ShowConfig&) {}, std::nullopt},
      {"live scene 101", [](ShowConfig& c) { c.live_scene = repeat("s", 101); },
       "live_scene: a scene name of 1 to 100 characters."},
      {"live scene line break", [](ShowConfig& c) { c.live_scene = "a\nb"; },
       "live_scene: a scene name of 1 to 100 characters."},
      {"scene of spaces", [](ShowConfig& c) { c.ending_scene = "   "; }, std::nullopt},
      {"empty starting scene", [](ShowConfig& c) { c.starting_scene = ""; },
       "starting_scene: a scene name of 1 to 100 characters."},
      {"countdown 9", [](ShowConfig& c) { c.countdown_s = 9; },
       "countdown_s: 10 seconds to 1 hour, or 0 for no countdown."},
      {"countdown 3601", [](ShowConfig& c) { c.countdown_s = 3601; },
       "countdown_s: 10 seconds to 1 hour, or 0 for no countdown."},
      {"countdown 10", [](ShowConfig& c) { c.countdown_s = 10; }, std::nullopt},
      {"countdown 3600", [](ShowConfig& c) { c.countdown_s = 3600; }, std::nullopt},
      {"chat spaces", [](ShowConfig& c) { c.at_zero.chat = "   "; }, at_zero},
      {"chat 400", [](ShowConfig& c) { c.at_zero.chat = repeat("c", 400); }, std::nullopt},
      {"chat 401", [](ShowConfig& c) { c.at_zero.chat = repeat("c", 401); }, at_zero},
      {"chat two lines", [](ShowConfig& c) { c.at_zero.chat = "a\nb"; }, at_zero},
      {"recap blank", [](ShowConfig& c) { c.recap_message = " "; }, recap},
      {"recap unclosed", [](ShowConfig& c) { c.recap_message = "Bye {thanks"; }, unclosed},
      {"recap off", [](ShowConfig& c) { c.recap_message.reset(); }, std::nullopt},
      {"11 mics", [](ShowConfig& c) { c.mic_sources = numbered("m", 11); }, sources},
      {"11 cams", [](ShowConfig& c) { c.cam_sources = numbered("c", 11); }, sources},
      {"cam name 101", [](ShowConfig& c) { c.cam_sources = {repeat("c", 101)}; }, names},
      {"stop delay 601", [](ShowConfig& c) { c.stop_delay_s = 601; }, "stop_delay_s: 0 to 600 seconds."},
      {"disk 10001", [](ShowConfig& c) { c.min_disk_gb = 10'001; }, "min_disk_gb: up to 10000 GB."},
      {"mic silent 1801", [](ShowConfig& c) { c.watch.mic_silent_s = 1801; },
       "watch.mic_silent_s: 30 to 1800 seconds, or 0 for off."},
      {"camera black 4", [](ShowConfig& c) { c.watch.camera_black_s = 4; },
       "watch.camera_black_s: 5 to 600 seconds, or 0 for off."},
      {"camera black 0", [](ShowConfig& c) { c.watch.camera_black_s = 0; }, std::nullopt},
      {"frozen 9", [](ShowConfig& c) { c.watch.camera_frozen_s = 9; },
       "watch.camera_frozen_s: 10 to 600 seconds, or 0 for off."},
      {"destination 601", [](ShowConfig& c) { c.watch.destination_down_s = 601; },
       "watch.destination_down_s: 10 to 600 seconds, or 0 for off."},
  };
  for (const Case& c : cases) {
    ShowConfig config;
    c.change(config);
    EXPECT_EQ(check_show_config(config), c.out) << c.what;
  }
}

TEST(ObsHotkeyNames, ThirtyNamesInOrder) {
  const std::string text = json::write_compact(obs_hotkey_names());
  EXPECT_TRUE(text.starts_with(R"(["go_live","end_stream","record",)")) << text;
  EXPECT_TRUE(text.ends_with(R"("performance_mode_off","undo","redo"])")) << text;
  const json::Value value = obs_hotkey_names();
  ASSERT_NE(value.as_array(), nullptr);
  const json::Array& names = *value.as_array();
  ASSERT_EQ(names.size(), 30u);
  EXPECT_EQ(names[21], json::Value(std::string("vertical:show_preview")));
  EXPECT_EQ(names[24], json::Value(std::string("vertical:screenshot")));
}

}  // namespace
}  // namespace qv::settings
