// The media a design shows, listed and rewritten across all four kinds of content.
#include "qv/core/designs/design_media.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::designs {
namespace {

std::string look(std::string_view media, std::string_view sound) {
  return R"({"frame":"plate","layout":"above","media":)" + std::string(media) +
         R"(,"media_size":120,"title":"{name} followed",)"
         R"("font":{"family":"Inter","source":"bundled","size":48,"weight":800},)"
         R"("colors":{"text":"#fff","highlight":"#ff5aa5","plate":"#111","accent":"#ff5aa5","outline":"#000"},)"
         R"("plate":true,"shadow":"soft","anim":{"in":"pop","out":"fade","text":"wave","in_ms":400,"out_ms":300},)"
         R"("sound":)" +
         std::string(sound) + R"(,"duration_ms":5000})";
}

std::string variation(std::string_view id, std::string_view look_json) {
  return R"({"id":")" + std::string(id) + R"(","name":"V","condition":null,"look":)" + std::string(look_json) + "}";
}

Design parse(std::string_view kind, const std::string& content) {
  const std::string text = R"({"schema":1,"id":"d1","name":"N","tags":{"style":"bold","motion":"smooth"},)"
                           R"("origin":{"type":"scratch"},"kind":")" +
                           std::string(kind) + R"(","content":)" + content + "}";
  auto d = Design::from_json_text(text);
  EXPECT_TRUE(d) << text;
  return d ? *d : Design{};
}

const std::string kLayers =
    R"([{"id":"layer-1","kind":"layer","x":0,"y":0,"w":10,"h":10,"config":{"type":"image","media":"m4","poster":"m5"}},)"
    R"({"id":"layer-2","kind":"layer","x":0,"y":0,"w":10,"h":10,"config":{"type":"video","media":"asset:art/a.png","loop_media":"m4"}}])";
const std::string kScene =
    R"({"key":"brb","name":"B","width":1920,"height":1080,"background":"#000","layers":)" + kLayers + "}";

TEST(DesignMedia, ListsEachKindsReferencesOnceInOrder) {
  struct Case {
    std::string name;
    Design design;
    std::vector<std::string> refs;
  };
  const Case cases[] = {
      {"alert",
       parse("alert",
             R"({"events":{"follow":{"variations":[)" +
                 variation("v1", look(R"({"kind":"video","ref":"m1","alt_ref":"m2"})",
                                      R"({"ref":"m3","builtin":"none","volume":50})")) +
                 "," +
                 variation("v2", look(R"({"kind":"image","ref":"asset:art/x.png"})",
                                      R"({"ref":"m1","builtin":"none","volume":50})")) +
                 R"(]}},"platform_events":{"twitch":{"sub":{"variations":[)" +
                 variation("v3", look(R"({"kind":"emblem"})", R"({"ref":"m6","builtin":"none","volume":50})")) +
                 "]}}}}"),
       {"m1", "m2", "m3", "m6"}},
      {"scene", parse("scene", kScene), {"m4", "m5"}},
      {"theme", parse("theme", R"({"scenes":[)" + kScene + R"(],"alert_design":"a1"})"), {"m4", "m5"}},
      {"widget", parse("widget", R"({"widget":"chat","w":400,"h":600,"config":{"media":"m7"},"style":{}})"), {"m7"}},
      {"none", parse("widget", R"({"widget":"chat","w":400,"h":600,"config":null,"style":{}})"), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(design_media_refs(c.design), c.refs) << c.name;
}

TEST(DesignMedia, ReplacesOnlyMappedReferences) {
  Design alert = parse("alert", R"({"events":{"follow":{"variations":[)" +
                                    variation("v1", look(R"({"kind":"video","ref":"m1","alt_ref":"m2"})",
                                                         R"({"ref":"m1","builtin":"none","volume":50})")) +
                                    "]}}}");
  replace_media_refs(alert, {{"m1", "h1"}, {"unused", "x"}});
  EXPECT_EQ(design_media_refs(alert), (std::vector<std::string>{"h1", "m2"}));
  const auto& v = std::get<AlertContent>(alert.content).events.begin()->second.variations[0];
  EXPECT_EQ(v.look.sound.ref, "h1");

  Design theme = parse("theme", R"({"scenes":[)" + kScene + R"(],"alert_design":"a1"})");
  replace_media_refs(theme, {{"m4", "h4"}});
  EXPECT_EQ(design_media_refs(theme), (std::vector<std::string>{"h4", "m5"}));
  const auto& layers = std::get<ThemeContent>(theme.content).scenes[0].layers;
  EXPECT_EQ(*layers[1].config.find("loop_media")->as_string(), "h4");
  EXPECT_EQ(*layers[1].config.find("media")->as_string(), "asset:art/a.png");
}

}  // namespace
}  // namespace qv::designs
