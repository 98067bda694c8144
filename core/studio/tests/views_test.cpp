// The studio's answers written as values: scenes, items, sources, meters, import
// previews, option schemas and status members.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/collection_import.hpp"
#include "qv/core/studio/item_view.hpp"
#include "qv/core/studio/meters.hpp"
#include "qv/core/studio/option_spec.hpp"
#include "qv/core/studio/scene_state.hpp"
#include "qv/core/studio/source_views.hpp"
#include "qv/core/studio/studio_status.hpp"

namespace qv::studio {
namespace {

using qv::testkit::value_outcome;
using qv::testkit::value_text;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(SceneState, ScenesRulesAndTbar) {
  const std::vector<SceneEntry> scenes{
      {"Plain", 2, true, false, std::nullopt, std::nullopt},
      {"Swipe", 0, false, true, TransitionInfo{"swipe_transition", 700}, std::nullopt},
      {"Named", 1, false, false, TransitionInfo{"fade_transition", 300}, "Slow fade"},
  };
  EXPECT_EQ(value_text(scenes),
            R"([{"current":true,"items":2,"name":"Plain","preview":false,"transition":null},)"
            R"({"current":false,"items":0,"name":"Swipe","preview":true,"transition":{"kind":"swipe_transition","ms":700}},)"
            R"({"current":false,"items":1,"name":"Named","preview":false,"transition":{"kind":"fade_transition","ms":300},)"
            R"("transition_name":"Slow fade"}])");
  EXPECT_EQ(value_text(std::vector<TransitionRule>{{std::nullopt, "Live", "Fade"}}),
            R"([{"from":null,"to":"Live","transition":"Fade"}])");
  EXPECT_EQ(value_text(TbarState{}), R"({"active":false,"at":0.0})");
  EXPECT_EQ(value_text(TbarState{true, kNaN}), R"({"active":true,"at":null})");
  EXPECT_EQ(value_outcome<TransitionInfo>(R"({"kind":"fade"})"), "missing field `ms`");
  EXPECT_EQ(value_outcome<TransitionInfo>("1"), "invalid type: integer `1`, expected struct TransitionInfo");
}

TEST(ItemView, GroupsNestAndFramesKeepSixNumbers) {
  ItemView cam{.id = 2, .name = "Cam", .kind = "v4l2_input"};
  cam.frame = {{1920, 0, 0, 1080, kInf, 0}};
  cam.show = ShowIn::Recording;
  cam.hide_transition = TransitionInfo{"fade_transition", 200};
  ItemView group{.id = 1, .name = "Box", .kind = "group", .group = true};
  group.children = {cam};
  ItemView empty{.id = 3, .name = "Empty", .kind = "group", .group = true};
  EXPECT_EQ(value_text(std::vector<ItemView>{group, empty}),
            R"([{"audio":false,"blend":"normal","children":[)"
            R"({"audio":false,"blend":"normal","children":[],"deinterlace":null,"frame":[1920.0,0.0,0.0,1080.0,null,0.0],)"
            R"("group":false,"hide_transition":{"kind":"fade_transition","ms":200},"id":2,"kind":"v4l2_input",)"
            R"("locked":false,"media":false,"name":"Cam","own_filters":false,"scale_filter":"off","show":"recording",)"
            R"("show_transition":null,"srgb_off":false,"top_field_first":false,"visible":true}],)"
            R"("deinterlace":null,"frame":[0.0,0.0,0.0,0.0,0.0,0.0],"group":true,"hide_transition":null,"id":1,)"
            R"("kind":"group","locked":false,"media":false,"name":"Box","own_filters":false,"scale_filter":"off",)"
            R"("show":"both","show_transition":null,"srgb_off":false,"top_field_first":false,"visible":true},)"
            R"({"audio":false,"blend":"normal","children":[],"deinterlace":null,"frame":[0.0,0.0,0.0,0.0,0.0,0.0],)"
            R"("group":true,"hide_transition":null,"id":3,"kind":"group","locked":false,"media":false,"name":"Empty",)"
            R"("own_filters":false,"scale_filter":"off","show":"both","show_transition":null,"srgb_off":false,)"
            R"("top_field_first":false,"visible":true}])");
}

TEST(SourceViews, OptionalMembersAreLeftOutOrNull) {
  EXPECT_EQ(value_text(SourceView{"Img", "image_source", {}, std::nullopt}),
            R"({"kind":"image_source","name":"Img","scenes":[]})");
  EXPECT_EQ(value_text(SourceView{"Game", "game_capture", {"A", "B"}, 2}),
            R"({"capture":2,"kind":"game_capture","name":"Game","scenes":["A","B"]})");
  EXPECT_EQ(value_text(std::vector<FilterView>{{"Gain", "gain_filter", true, std::nullopt},
                                           {"Mask", "mask_filter", false, FilterScope::Item}}),
            R"([{"enabled":true,"kind":"gain_filter","name":"Gain"},)"
            R"({"enabled":false,"kind":"mask_filter","name":"Mask","scope":"item"}])");
  EXPECT_EQ(value_text(FileRef{"Video", std::nullopt, "ffmpeg_source", "local_file", "Video", "/gone.mp4"}),
            R"({"key":"local_file","kind":"ffmpeg_source","label":"Video","parent":null,"path":"/gone.mp4","source":"Video"})");
  EXPECT_EQ(value_text(FileRef{"LUT", "Cam", "clut_filter", "image_path", "LUT", "/x.cube"}),
            R"({"key":"image_path","kind":"clut_filter","label":"LUT","parent":"Cam","path":"/x.cube","source":"LUT"})");
  EXPECT_EQ(value_text(VstPluginInfo{"/vst/a.vst3", "C1", "Comp", "", "Fx|Dynamics"}),
            R"({"cid":"C1","kinds":"Fx|Dynamics","name":"Comp","path":"/vst/a.vst3","vendor":""})");
}

TEST(SourceViews, FilterListsOfSourcesAndItems) {
  const std::vector<FilterEntry> source{{"Gain", "gain_filter", true, true}, {"Crop", "crop_filter", false, false}};
  const std::vector<FilterEntry> own{{"Mask", "mask_filter", true, false}};
  const std::pair<std::vector<FilterView>, const char*> cases[] = {
      {source_filter_list(source),
       R"([{"enabled":true,"kind":"gain_filter","name":"Gain"},{"enabled":false,"kind":"crop_filter","name":"Crop"}])"},
      {item_filter_list(std::nullopt, source),
       R"([{"enabled":true,"kind":"gain_filter","name":"Gain","scope":"source"},)"
       R"({"enabled":false,"kind":"crop_filter","name":"Crop","scope":"source"}])"},
      {item_filter_list(own, source),
       R"([{"enabled":true,"kind":"mask_filter","name":"Mask","scope":"item"},)"
       R"({"enabled":true,"kind":"gain_filter","name":"Gain","scope":"source"}])"},
      {item_filter_list(std::vector<FilterEntry>{}, source),
       R"([{"enabled":true,"kind":"gain_filter","name":"Gain","scope":"source"}])"},
  };
  for (const auto& [list, written] : cases) EXPECT_EQ(value_text(list), written);
}

TEST(Meters, MapsAreSortedByByteOrder) {
  LevelsMap levels;
  levels["\xc3\x89" "cran"] = SourceLevels{.peak = {{-6.5F, -kInf}}, .gated = true};
  levels["Mic"] = SourceLevels{.magnitude = {{-20, -21}}, .speech = true};
  EXPECT_EQ(value_text(levels),
            R"({"Mic":{"gated":false,"input_peak":[0.0,0.0],"magnitude":[-20.0,-21.0],"peak":[0.0,0.0],"speech":true},)"
            "\"\xc3\x89" R"(cran":{"gated":true,"input_peak":[0.0,0.0],"magnitude":[0.0,0.0],"peak":[-6.5,null],"speech":false}})");
  EXPECT_EQ(value_text(LevelsMap{}), "{}");
  EXPECT_EQ(value_text(ProbeMap{{"Cam", {16, 0, 9007199254740993u}}}),
            R"({"Cam":{"luma":16,"sig":9007199254740993,"spread":0}})");
}

TEST(CollectionImport, EveryListIsPresent) {
  EXPECT_EQ(value_text(std::vector<CollectionEntry>{{"Untitled", "Untitled", 3, 12}}),
            R"([{"id":"Untitled","name":"Untitled","scenes":3,"sources":12}])");
  CollectionPreview p{.source = CollectionSource::Streamlabs, .id = "x", .name = "X"};
  p.skipped = {{PartCategory::SceneItem, "Cam", "game_capture", "It can't come across."}};
  p.skipped_total = 5;
  EXPECT_EQ(value_text(p),
            R"({"blocked_pages":[],"device_resets":[],"device_resets_total":0,"id":"x","missing":[],"name":"X",)"
            R"("scene_names":[],"scenes":0,"skipped":[{"category":"scene_item","kind":"game_capture","name":"Cam",)"
            R"("reason":"It can't come across."}],"skipped_total":5,"source":"streamlabs","sources":0,)"
            R"("truncated_scenes":0,"web_pages":0})");
}

TEST(OptionSpec, OptionalMembersAndGroups) {
  OptionSpec plain{.key = "rate", .label = "Rate", .kind = OptionKind::Int};
  plain.max = std::numeric_limits<double>::infinity();
  EXPECT_EQ(value_text(plain),
            R"({"checkable":false,"choices":[],"enabled":true,"filter":"","group":[],"help":"","key":"rate",)"
            R"("kind":"int","label":"Rate","max":null,"min":null,"monospace":false,"path":"","slider":false,)"
            R"("step":null,"suffix":"","text_type":"","values":[],"visible":true})");

  OptionSpec list{.key = "mode", .kind = OptionKind::EditableList, .choices = {"A"}, .values = {json::Value(1)}};
  list.shown_when = ShownWhen{"rate", {json::Value(true), json::Value("x")}};
  list.default_value = json::Value("A");
  OptionSpec group{.key = "g", .kind = OptionKind::Group, .group = {plain, list}, .checkable = true};
  const std::string text = value_text(group);
  EXPECT_EQ(text.rfind(R"({"checkable":true,"choices":[],"enabled":true,"filter":"","group":[{"checkable":false,)", 0), 0u);
  EXPECT_NE(text.find(R"({"checkable":false,"choices":["A"],"default":"A","enabled":true,"filter":"","group":[],)"
                      R"("help":"","key":"mode","kind":"editable_list",)"),
            std::string::npos);
  EXPECT_NE(text.find(R"("shown_when":{"key":"rate","values":[true,"x"]})"), std::string::npos);
}

TEST(StudioStatus, SafeModeAndJobErrorMembers) {
  json::Object status{{"safe_mode", json::Value(1)}};
  json_map_put_safe_mode(status, SafeModeState{.active = true, .unclean_exit = true});
  EXPECT_EQ(json::write_compact(json::Value(status)),
            R"({"safe_mode":{"active":true,"auto_start_disabled":false,"collection_pending":false,"offer":false,)"
            R"("plugins_disabled":false,"unclean_exit":true,"vsts_disabled":false}})");
  json_map_put_safe_mode(status, SafeModeState{.reason = "Crashed twice"});
  EXPECT_NE(json::write_compact(json::Value(status)).find(R"("reason":"Crashed twice")"), std::string::npos);
  json_map_put_safe_mode(status, std::nullopt);
  EXPECT_EQ(json::write_compact(json::Value(status)), R"({"safe_mode":null})");

  json::Object job;
  json_map_put_error(job, JobError{"Try a shorter clip.", "The clip is too long."});
  EXPECT_EQ(json::write_compact(json::Value(job)),
            R"({"error":{"hint":"Try a shorter clip.","message":"The clip is too long."}})");
  json_map_put_error(job, std::nullopt);
  EXPECT_EQ(json::write_compact(json::Value(job)), R"({"error":null})");
}

}  // namespace
}  // namespace qv::studio
