// Overlays, their design links and the API's view of them.
#include "qv/core/designs/overlay.hpp"

#include <gtest/gtest.h>

#include "read_outcome.hpp"

namespace qv::designs {
namespace {

using namespace qv::designs::testing;

std::string overlay(std::string_view extra) {
  return R"({"id":"o1","name":"Main","token":"t","width":1920,"height":1080,"widgets":[],"updated_at":5)" +
         std::string(extra) + "}";
}

TEST(Overlay, ReadsFromAValueTree) {
  const ReadCase cases[] = {
      {value_message<Overlay>, overlay(""), "ok"},
      {value_message<Overlay>, overlay(R"(,"design":null,"theme":{"x":1})"), "ok"},
      {value_message<Overlay>, overlay(R"(,"width":1920.0)"), "invalid type: floating point `1920.0`, expected i32"},
      {value_message<Overlay>, overlay(R"(,"width":0,"height":-5,"updated_at":-1)"), "ok"},
      {value_message<Overlay>, overlay(R"(,"updated_at":1.7e12)"),
       "invalid type: floating point `1700000000000.0`, expected i64"},
      {value_message<Overlay>, overlay(R"(,"updated_at":9223372036854775808)"),
       "invalid value: integer `9223372036854775808`, expected i64"},
      {value_message<Overlay>, overlay(R"(,"widgets":{})"), "invalid type: map, expected a sequence"},
      {value_message<Overlay>, overlay(R"(,"widgets":null)"), "invalid type: null, expected a sequence"},
      {value_message<Overlay>, overlay(R"(,"widgets":[{"id":"w"}])"), "missing field `kind`"},
      {value_message<Overlay>, R"({"id":"o1","name":"Main","width":1,"height":1,"updated_at":0})",
       "missing field `token`"},
      {value_message<Overlay>, R"({"id":"o1","name":"Main","token":"t","width":1,"height":1,"updated_at":0})",
       "missing field `widgets`"},
      // The API's view carries `url` in place of `token`.
      {value_message<Overlay>, R"({"id":"o1","name":"M","url":"u","width":1,"height":1,"widgets":[],"updated_at":0})",
       "missing field `token`"},
      {value_message<Overlay>, overlay(R"(,"design":{"id":"d1"})"), "missing field `scene`"},
      {value_message<Overlay>, overlay(R"(,"design":"d1")"), "invalid type: string \"d1\", expected struct DesignRef"},
      {value_message<Overlay>, overlay(R"(,"design":["d1","brb"])"), "ok"},
      {value_message<Overlay>, R"(["o1","Main","t",1920,1080,[],0])", "ok"},
      {value_message<Overlay>, R"(["o1","Main","t",1920,1080,[]])",
       "invalid length 6, expected struct Overlay with 8 elements"},
      {value_message<Overlay>, R"(["o1","Main","t",1920,1080,[],0,null,1])",
       "invalid length 9, expected fewer elements in array"},
      {value_message<Overlay>, "true", "invalid type: boolean `true`, expected struct Overlay"},
      {value_message<DesignRef>, R"(["d1","brb",true])", "ok"},
      {value_message<DesignRef>, R"(["d1"])", "invalid length 1, expected struct DesignRef with 4 elements"},
      {value_message<DesignRef>, R"({"id":"d1","scene":"s","follows":null})", "invalid type: null, expected a boolean"},
  };
  expect_outcomes(cases);
}

TEST(Overlay, WritesAllEightMembersWithTheLinkOrNull) {
  const Overlay none = read_ok<Overlay>(overlay(""));
  EXPECT_FALSE(none.design.has_value());
  EXPECT_EQ(read_ok<Overlay>(overlay(R"(,"design":null)")), none);
  EXPECT_EQ(value_text(none),
            R"({"design":null,"height":1080,"id":"o1","name":"Main","token":"t","updated_at":5,"widgets":[],"width":1920})");

  const Overlay linked = read_ok<Overlay>(overlay(R"(,"design":{"id":"d1","scene":"in_game"})"));
  ASSERT_TRUE(linked.design.has_value());
  EXPECT_FALSE(linked.design->branded || linked.design->follows);
  EXPECT_EQ(value_text(linked),
            R"({"design":{"branded":false,"follows":false,"id":"d1","scene":"in_game"},"height":1080,"id":"o1","name":"Main","token":"t","updated_at":5,"widgets":[],"width":1920})");

  const OverlayView view = OverlayView::of(linked, "http://127.0.0.1:47820/o/t/");
  EXPECT_EQ(value_text(view),
            R"({"design":{"branded":false,"follows":false,"id":"d1","scene":"in_game"},"height":1080,"id":"o1","name":"Main","updated_at":5,"url":"http://127.0.0.1:47820/o/t/","widgets":[],"width":1920})");
}

TEST(DesignRef, RoundTripsTheOverlayRowColumn) {
  struct Case {
    std::string column;
    std::string outcome;  // the serialized link, "none", or the error
  };
  const Case cases[] = {
      {"null", "none"},
      {" \tnull\n", "none"},
      {R"({"id":"d1","scene":"brb"})", R"({"id":"d1","scene":"brb","branded":false,"follows":false})"},
      {R"({"follows":true,"branded":true,"scene":"brb","id":"d1"})",
       R"({"id":"d1","scene":"brb","branded":true,"follows":true})"},
      {R"(["d1","brb",false,true])", R"({"id":"d1","scene":"brb","branded":false,"follows":true})"},
      {R"({"id":"d1"})", "missing field `scene` at line 1 column 11"},
      {R"({"id":"d1","scene":"brb"} x)", "trailing characters at line 1 column 27"},
  };
  for (const Case& c : cases) {
    auto r = DesignRef::deserialize(c.column);
    const std::string got = !r ? r.error().text() : *r ? (*r)->serialize() : "none";
    EXPECT_EQ(got, c.outcome) << c.column;
  }

  json::Object o;
  value_write_field_design_ref(o, std::nullopt);
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"design":null})");
  value_write_field_design_ref(o, DesignRef{"d", "s", true, false});
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"design":{"branded":true,"follows":false,"id":"d","scene":"s"}})");
}

}  // namespace
}  // namespace qv::designs
