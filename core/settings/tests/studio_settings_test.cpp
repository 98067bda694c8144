// The studio settings record: defaults, the 67 read keys, the write-only
// record_folder_default, pairs, maps and free values, and the file forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/settings/studio_settings.hpp"
#include "qv/json/codec.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"

namespace qv::settings {
namespace {

using qv::testkit::text_outcome;
using qv::testkit::value_outcome;

std::string fixture(const std::string& name) {
  std::ifstream f(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(StudioSettings, ReadsDefaultsForWhatIsMissing) {
  const StudioSettings defaults;
  const std::string inputs[] = {
      "{}",
      "[]",
      R"({"unknown":{"a":[1,{"b":null}]},"also":[[]],"unknown":1})",
      R"({"record_folder_default":"/home/me/Videos"})",
  };
  for (const std::string& in : inputs) {
    auto r = StudioSettings::from_json(in);
    ASSERT_TRUE(r) << in << ": " << r.error().text();
    EXPECT_EQ(*r, defaults) << in;
  }
  auto pair = StudioSettings::from_json(R"(["software",8000])");
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->encoder, "software");
  EXPECT_EQ(pair->video_kbps, 8000U);
  EXPECT_EQ(pair->fps, 30U);
  EXPECT_EQ(pair->record_tracks, (std::vector<std::uint8_t>{1}));
}

TEST(StudioSettings, RefusesWrongTypesAndWidths) {
  const std::pair<std::string, std::string> cases[] = {
      {"null", "invalid type: null, expected struct StudioSettings at line 1 column 4"},
      {R"({"fps":30,"fps":30})", "duplicate field `fps` at line 1 column 15"},
      {R"({"fps":60.0})", "fps: invalid type: floating point `60.0`, expected u32 at line 1 column 11"},
      {R"({"fps":"60"})", "fps: invalid type: string \"60\", expected u32 at line 1 column 11"},
      {R"({"fps":true})", "fps: invalid type: boolean `true`, expected u32 at line 1 column 11"},
      {R"({"fps":null})", "fps: invalid type: null, expected u32 at line 1 column 11"},
      {R"({"fps":4294967296})", "fps: invalid value: integer `4294967296`, expected u32 at line 1 column 17"},
      {R"({"twitch_vod_track":255})", "ok"},
      {R"({"twitch_vod_track":256})", "twitch_vod_track: invalid value: integer `256`, expected u8 at line 1 column 23"},
      {R"({"twitch_vod_track":-1})", "twitch_vod_track: invalid value: integer `-1`, expected u8 at line 1 column 22"},
      {R"({"scale":null})", "ok"},
      {R"({"scale":[1280,720]})", "ok"},
      {R"({"scale":[1280]})", "scale: invalid length 1, expected a tuple of size 2 at line 1 column 15"},
      {R"({"scale":[1280,720,1]})", "scale: trailing characters at line 1 column 20"},
      {R"({"scale":{"w":1}})", "scale: invalid type: map, expected a tuple of size 2 at line 1 column 10"},
      {R"({"monitoring":["Speakers","hw:0"]})", "ok"},
      {R"({"monitoring":["Speakers",0]})", "monitoring[1]: invalid type: integer `0`, expected a string at line 1 column 27"},
      {R"({"record_tracks":[0]})", "ok"},
      {R"({"record_tracks":[1,300]})", "record_tracks[1]: invalid value: integer `300`, expected u8 at line 1 column 23"},
      {R"({"hotkeys":{"record":5}})", "hotkeys.record: invalid type: integer `5`, expected a string at line 1 column 22"},
      {R"({"hotkeys":null})", "hotkeys: invalid type: null, expected a map at line 1 column 15"},
      {R"({"encoder":null})", "encoder: invalid type: null, expected a string at line 1 column 15"},
      {R"({"encoder_settings":[]})", "encoder_settings: invalid type: sequence, expected a map at line 1 column 21"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(text_outcome<StudioSettings>(input), outcome) << input;
  EXPECT_EQ(value_outcome<StudioSettings>(R"(["a",6000])"), "ok");
  EXPECT_EQ(value_outcome<StudioSettings>(R"({"scale":[1,2,3]})"), "invalid length 3, expected fewer elements in array");
}

// The array form of a record: its written members in order, record_folder_default left out.
std::string array_form(const StudioSettings& s) {
  auto content = json::parse_content(json::write_text(s));
  std::string out = "[";
  for (const auto& [key, value] : content->members) {
    if (key == "record_folder_default") continue;
    if (out.size() > 1) out += ",";
    out += json::write_compact(json::content_to_value(value));
  }
  return out + "]";
}

TEST(StudioSettings, ArrayFormSkipsTheWriteOnlyMember) {
  StudioSettings s;
  s.record_folder = "/rec";
  s.record_format = "mkv";
  s.projector_hide_cursor = true;
  s.record_folder_default = "/ignored";
  const std::string text = json::write_text(s);
  EXPECT_NE(text.find(R"("record_folder":"/rec","record_folder_default":"/ignored","record_format":"mkv")"),
            std::string::npos);
  auto back = StudioSettings::from_json(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->record_folder_default, "");

  const std::string positional = array_form(s);
  auto from_array = StudioSettings::from_json(positional);
  ASSERT_TRUE(from_array) << from_array.error().text();
  s.record_folder_default.clear();
  EXPECT_EQ(*back, s);
  EXPECT_EQ(*from_array, s);
  const std::string too_long = positional.substr(0, positional.size() - 1) + ",true]";
  EXPECT_EQ(text_outcome<StudioSettings>(too_long).substr(0, 19), "trailing characters");
}

TEST(StudioSettings, ValueFormAndFiles) {
  StudioSettings s;
  json::Value v = s.to_json();
  ASSERT_NE(v.as_object(), nullptr);
  EXPECT_EQ(v.as_object()->size(), 67U);
  EXPECT_EQ(v.as_object()->begin()->first, "audio_kbps");
  EXPECT_EQ(v.as_object()->rbegin()->first, "width");
  for (const char* key : {"scale", "record_folder", "monitoring", "video_encoder", "record_encoder", "speakers"}) {
    EXPECT_TRUE(v.find(key) != nullptr && v.find(key)->is_null()) << key;
  }
  EXPECT_EQ(json::write_compact(*v.find("record_tracks")), "[1]");
  EXPECT_EQ(json::write_compact(*v.find("record_muxer")), R"("")");
  s.record_folder_default = "/home/me/Videos";
  EXPECT_EQ(s.to_json().as_object()->size(), 68U);

  // Free option values come back as stored; a repeated hotkey keeps its last value.
  auto r = StudioSettings::from_json(
      R"({"encoder_settings":{"preset":{"x":[1,2.5]},"crf":23},"hotkeys":{"record":"A","record":"B"},)"
      R"("scale":[1280,720],"monitoring":["Speakers","hw:0"],"audio_track_names":["Mic","Game"]})");
  ASSERT_TRUE(r);
  const json::Value rv = r->to_json();
  EXPECT_EQ(json::write_compact(*rv.find("encoder_settings")), R"({"crf":23,"preset":{"x":[1,2.5]}})");
  EXPECT_EQ(json::write_compact(*rv.find("hotkeys")), R"({"record":"B"})");
  EXPECT_EQ(json::write_compact(*rv.find("scale")), "[1280,720]");
  EXPECT_EQ(json::write_compact(*rv.find("monitoring")), R"(["Speakers","hw:0"])");
  auto again = StudioSettings::from_json(rv);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *r);

  // The desktop's profile file: the value form, indented two spaces.
  EXPECT_EQ(json::write_pretty(StudioSettings{}.to_json()), fixture("studio_settings_default.json"));
}

}  // namespace
}  // namespace qv::settings
