// Members of the overlay-pack and store answers, and the enums read by name.
#include <gtest/gtest.h>

#include <string>

#include "outcome.hpp"
#include "qv/core/community/moderation_mode.hpp"
#include "qv/core/community/overlay_pack_answers.hpp"
#include "qv/core/community/store_answers.hpp"
#include "qv/json/write.hpp"

namespace qv::community {
namespace {

using namespace qv::community::testing;

std::string text(json::Object o) { return json::write_text(json::Value(std::move(o))); }

TEST(OverlayPackAnswers, WriteTheirLists) {
  json::Object preview{{"scenes", json::Value("old")}};
  json_map_put_pack_scenes(preview, {{"Main", 4, 2, 1, 2}});
  json_map_put_pack_widgets(preview,
                            {{"Main", "Chat box", "chat_box", designs::WidgetKind::Chat, true, "Chat"},
                             {"Main", "Clock", "clock", std::nullopt, false, "not supported"}});
  serialize_skipped_source(preview, {{"Main", "Clock", "clock", "no widget"}});
  json_map_put_pack_font_preview(
      preview,
      {{"Inter", "bold", FontStatus::Missing, std::nullopt}, {"Lato", "regular", FontStatus::Cached, "lato.ttf"}});
  json_map_put_format(preview, OverlayPackFormat::ObsBundle);
  EXPECT_EQ(text(preview),
            R"({"fonts":[{"family":"Inter","status":"missing","style":"bold"},)"
            R"({"cached_file":"lato.ttf","family":"Lato","status":"cached","style":"regular"}],"format":"obs_bundle",)"
            R"("scenes":[{"items":4,"mapped":2,"name":"Main","unknown":1,"widgets":2}],)"
            R"("unknown_sources":[{"kind":"clock","name":"Clock","reason":"no widget","scene":"Main"}],)"
            R"("widgets":[{"mapped_to":"chat","name":"Chat box","overlay_widget_name":"Chat","scene":"Main",)"
            R"("source_kind":"chat_box","supported":true},{"name":"Clock","overlay_widget_name":"not supported",)"
            R"("scene":"Main","source_kind":"clock","supported":false}]})");

  json::Object report;
  json_map_put_overlays_created(report,
                                {{"o1",
                                  "Main",
                                  "Main",
                                  "http://127.0.0.1:47820/o/o1",
                                  {designs::WidgetKind::Chat, designs::WidgetKind::EndCredits}}});
  json_map_put_pack_fonts(report, {{"Inter", "bold", FontStatus::NotFound, std::nullopt, std::nullopt, "use Arial"}});
  EXPECT_EQ(text(report),
            R"({"fonts":[{"family":"Inter","file":null,"license":null,"message":"use Arial","status":"not_found",)"
            R"("style":"bold"}],"overlays_created":[{"id":"o1","name":"Main","scene":"Main",)"
            R"("url":"http://127.0.0.1:47820/o/o1","widget_kinds":["chat","end_credits"]}]})");
}

TEST(StoreAnswers, OptionalMembersAreAlwaysPresent) {
  json::Object answer;
  json_map_put_installed(answer, std::nullopt);
  json_map_put_last_undo(answer, std::nullopt);
  json_map_put_assets(answer, {});
  json_map_put_store_kind(answer, StoreItemKind::Widget);
  EXPECT_EQ(text(answer), R"({"assets":[],"installed":null,"kind":"widget","last_undo":null})");

  json_map_put_last_undo(answer, StoreUndoSummary{"t", "uninstall", "i1", "T", 5});
  EXPECT_EQ(answer.at("last_undo"), serialize_store_undo_summary({"t", "uninstall", "i1", "T", 5}));

  json::Object item;
  json_map_put_preview(item,
                       StorePreviewSpec{{"a", "b", "c"}, designs::DesignStyle::Cozy, designs::DesignMotion::Bouncy});
  json_map_put_package(item, StorePackage{StorePackageFormat::Quoralert, "u", "s", 1});
  EXPECT_EQ(text(item),
            R"({"package":{"format":"quoralert","sha256":"s","size":1,"url":"u"},"preview":{"custom_alert":null,)"
            R"("design":null,"headline":null,"layers_hint":null,"motion":"bouncy","palette":["a","b","c"],)"
            R"("style":"cozy","subline":null}})");
}

TEST(NamedEnums, ReadByName) {
  const struct {
    std::string (*read)(std::string_view);
    std::string text, outcome;
  } cases[] = {
      {text_message<ModerationMode>, R"("act")", "ok"},
      {text_message<ModerationMode>, R"({"suggest":null})", "ok"},
      {text_message<ModerationMode>, R"({"suggest":{}})", "invalid type: map, expected unit"},
      {text_message<ModerationMode>, R"("Off")", "unknown variant `Off`, expected one of `off`, `suggest`, `act`"},
      {text_message<ModerationMode>, "1", "expected value"},
      {value_message<TagMotion>, R"("smooth")", "ok"},
      {value_message<TagMotion>, R"({"still":null,"smooth":null})", "invalid value: map, expected map with a single key"},
      {value_message<TagMotion>,
       R"("calm")",
       "unknown variant `calm`, expected one of `still`, `smooth`, `lively`, "
       "`bouncy`"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.outcome) << c.text;
  EXPECT_EQ(json::write_text(ModerationMode::Suggest), R"("suggest")");
}

}  // namespace
}  // namespace qv::community
