// Parts of the studio's request bodies: a new source, an item target, the preview
// rectangle, item boxes and clip captions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qv/testkit/json_read.hpp"
#include "qv/core/studio/cue.hpp"
#include "qv/core/studio/item_box.hpp"
#include "qv/core/studio/item_target.hpp"
#include "qv/core/studio/new_source.hpp"
#include "qv/core/studio/preview_rect.hpp"

namespace qv::studio {
namespace {

using qv::testkit::text_outcome;

// Bodies as the routes hold them, to show the member paths.
struct ClipboardBody {
  std::optional<ItemTarget> item;
};
QV_JSON_RECORD(ClipboardBody, field("item", &Self::item))

struct PreviewBody {
  std::optional<PreviewRect> rect;
};
QV_JSON_RECORD(PreviewBody, field("rect", &Self::rect))

struct BoxesBody {
  std::vector<ItemBoxIn> items;
};
QV_JSON_RECORD(BoxesBody, field("items", &Self::items))

struct CaptionsBody {
  std::vector<Cue> cues;
};
QV_JSON_RECORD(CaptionsBody, field("cues", &Self::cues))

TEST(NewSource, TakesItsThreeMembersFromTheBody) {
  auto s = json::read_text<NewSource>(R"({"existing":false,"kind":"image_source","fit":true,"name":"Logo"})");
  ASSERT_TRUE(s) << s.error().text_with_path();
  EXPECT_EQ(s->kind, "image_source");
  EXPECT_EQ(s->name, "Logo");
  EXPECT_TRUE(s->settings.is_null());

  auto with = json::read_text<NewSource>(R"({"kind":"k","name":"n","settings":[1,{"b":2}]})");
  ASSERT_TRUE(with);
  EXPECT_EQ(json::write_compact(with->settings), R"([1,{"b":2}])");

  const std::pair<const char*, const char*> cases[] = {
      {R"({"name":"n"})", "missing field `kind` at line 1 column 12"},
      {"{}", "missing field `kind` at line 1 column 2"},
      {R"({"kind":"k"})", "missing field `name` at line 1 column 12"},
      {R"({"kind":"k","name":"n","settings":1,"settings":2})", "duplicate field `settings` at line 1 column 46"},
      {R"({"kind":5,"name":"n"})", "kind: invalid type: integer `5`, expected a string at line 1 column 9"},
  };
  for (const auto& [input, outcome] : cases) EXPECT_EQ(text_outcome<NewSource>(input), outcome) << input;
}

TEST(RequestBodies, ReadWithPathsAndPositions) {
  const std::pair<const char*, const char*> clipboard[] = {
      {R"({"item":null})", "ok"},
      {R"({"item":{"scene":"A","id":-3}})", "ok"},
      {R"({"item":["A",9223372036854775807]})", "ok"},
      {R"({"item":{"scene":"A"}})", "item: missing field `id` at line 1 column 21"},
      {R"({"item":["A"]})", "item: invalid length 1, expected struct ItemTarget with 2 elements at line 1 column 13"},
      {R"({"item":["A",1,2]})", "item: trailing characters at line 1 column 16"},
      {R"({"item":{"scene":"A","id":1.0}})", "item.id: invalid type: floating point `1.0`, expected i64 at line 1 column 29"},
  };
  for (const auto& [input, outcome] : clipboard) EXPECT_EQ(text_outcome<ClipboardBody>(input), outcome) << input;

  const std::pair<const char*, const char*> preview[] = {
      {R"({"rect":null})", "ok"},
      {R"({"rect":{"x":0,"y":0,"w":10,"h":10,"canvas":null,"bg":16777215,"holes":[[1,2,3,4]]}})", "ok"},
      {R"({"rect":[0,0,10,10]})", "ok"},
      {R"({"rect":[0,0,10,10,0,[0,0,1,1],null]})", "ok"},
      {R"({"rect":[0,0,10]})", "rect: invalid length 3, expected struct PreviewRect with 11 elements at line 1 column 16"},
      {R"({"rect":{"x":0,"y":0,"w":1,"h":1,"canvas":[1,2,3]}})",
       "rect.canvas: invalid length 3, expected struct CanvasBox with 4 elements at line 1 column 49"},
      {R"({"rect":{"x":0,"y":0,"w":1,"h":1,"holes":null}})",
       "rect.holes: invalid type: null, expected a sequence at line 1 column 45"},
      {R"({"rect":{"x":0,"y":0,"w":1,"h":1,"holes":[[1,2,3]]}})",
       "rect.holes[0]: invalid length 3, expected struct PreviewHole with 5 elements at line 1 column 49"},
      {R"({"rect":{"x":0,"y":0,"w":1,"h":1,"bg":4294967296}})",
       "rect.bg: invalid value: integer `4294967296`, expected u32 at line 1 column 48"},
      {R"({"rect":{"x":0,"y":0,"w":1,"h":1,"vh":null}})",
       "rect.vh: invalid type: null, expected f64 at line 1 column 42"},
  };
  for (const auto& [input, outcome] : preview) EXPECT_EQ(text_outcome<PreviewBody>(input), outcome) << input;

  const std::pair<const char*, const char*> boxes[] = {
      {R"({"items":[]})", "ok"},
      {R"({"items":[{"id":1,"x":12,"y":0.5,"w":1,"h":1},[2,0,0,1,1]]})", "ok"},
      {R"({"items":[{"id":3.5,"x":0,"y":0,"w":1,"h":1}]})",
       "items[0].id: invalid type: floating point `3.5`, expected i64 at line 1 column 19"},
      {R"({"items":[{"id":1,"x":0,"y":0,"w":1}]})", "items[0]: missing field `h` at line 1 column 36"},
      {R"({"items":null})", "items: invalid type: null, expected a sequence at line 1 column 13"},
  };
  for (const auto& [input, outcome] : boxes) EXPECT_EQ(text_outcome<BoxesBody>(input), outcome) << input;

  const std::pair<const char*, const char*> captions[] = {
      {R"({"cues":[]})", "ok"},
      {R"({"cues":[{"start_ms":0,"end_ms":1500,"text":"hi"},[0,1500,"hi"]]})", "ok"},
      {R"({"cues":[{"start_ms":0,"end_ms":1500,"text":"hi","speaker":"A"}]})",
       "cues[0]: unknown field `speaker`, expected one of `start_ms`, `end_ms`, `text` at line 1 column 58"},
      {R"({"cues":[{"start_ms":-1,"end_ms":0,"text":""}]})",
       "cues[0].start_ms: invalid value: integer `-1`, expected u64 at line 1 column 23"},
      {R"({"cues":[{"start_ms":18446744073709551615,"end_ms":0,"text":""}]})", "ok"},
      {R"({"cues":[[0,1]]})", "cues[0]: invalid length 2, expected struct Cue with 3 elements at line 1 column 14"},
  };
  for (const auto& [input, outcome] : captions) EXPECT_EQ(text_outcome<CaptionsBody>(input), outcome) << input;
}

TEST(PreviewRect, AbsentMembersTakeTheirDefaults) {
  auto r = json::read_text<PreviewRect>(R"({"x":1,"y":2,"w":300,"h":200})");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (PreviewRect{.x = 1, .y = 2, .w = 300, .h = 200}));
  auto hole = json::read_text<PreviewHole>(R"({"x":1,"y":2,"w":3,"h":4})");
  ASSERT_TRUE(hole);
  EXPECT_EQ(hole->r, 0.0);
  auto box = json::read_text<ItemBoxIn>(R"({"id":1,"x":12,"y":0,"w":1,"h":1})");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->x, 12.0F);
}

}  // namespace
}  // namespace qv::studio
