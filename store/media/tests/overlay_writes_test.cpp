#include "qv/store/media/overlay_writes.hpp"

#include <gtest/gtest.h>

#include <cctype>

#include "qv/core/designs/design.hpp"
#include "qv/json/parse.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

using designs::Widget;
using designs::WidgetKind;

json::Value js(std::string_view text) { return json::parse(text).value(); }

Widget box(std::string id, WidgetKind kind, std::string_view config) {
  Widget w;
  w.id = std::move(id);
  w.kind = kind;
  w.w = 100;
  w.h = 100;
  w.config = js(config);
  return w;
}

Overlay overlay(std::string name, std::vector<Widget> widgets = {}) {
  Overlay o;
  o.name = std::move(name);
  o.width = 1920;
  o.height = 1080;
  o.widgets = std::move(widgets);
  return o;
}

bool lower_alnum(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || std::islower(c); });
}

class OverlayWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::string text(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::string {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->text(0).value_or("?") : "";
    });
  }
  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(OverlayWritesTest, CreateGivesFreshIdsAndTokens) {
  auto a = create_overlay(*db_, overlay("  Main  "));
  auto b = create_starter_overlay(*db_, "Starter", overlays::OverlayPreset::Starter);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id.size(), 26u);
  EXPECT_TRUE(lower_alnum(a->id));
  EXPECT_EQ(a->token.size(), 32u);
  EXPECT_TRUE(lower_alnum(a->token));
  EXPECT_NE(a->id, b->id);
  EXPECT_NE(a->token, b->token);
  EXPECT_EQ(a->name, "Main");
  EXPECT_EQ(b->width, 1920);
  EXPECT_EQ(b->height, 1080);
  EXPECT_EQ(b->design, std::nullopt);
  EXPECT_FALSE(b->widgets.empty());
  EXPECT_EQ(get_overlay(*db_, a->id).value(), *a);
  EXPECT_EQ(get_overlay(*db_, b->id).value(), *b);

  struct Case {
    Overlay record;
    std::string error;
  };
  Overlay narrow = overlay("Narrow");
  narrow.width = 319;
  narrow.height = 180;
  const Case refused[] = {
      {narrow, "the canvas must be between 320×180 and 7680×4320"},
      {overlay("   "), "the name can't be empty or longer than 60 characters"},
  };
  for (const auto& c : refused) {
    auto r = create_overlay(*db_, c.record);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{c.error}));
  }
  // An insert of a stored id is the table's refusal.
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(insert_overlay(*db_, *a).error().kind));
}

TEST_F(OverlayWritesTest, UpdatesNeverTouchTheToken) {
  auto made = create_overlay(*db_, overlay("Main"));
  ASSERT_TRUE(made);
  auto edit = *made;
  edit.token = "ffffffffffffffffffffffffffffffff";
  edit.name = " Renamed ";
  edit.widgets = {box("chat-1", WidgetKind::Chat, "{}")};
  auto updated = update_overlay(*db_, edit);
  ASSERT_TRUE(updated) << updated.error().text();
  EXPECT_EQ(updated->token, made->token);
  EXPECT_EQ(updated->name, "Renamed");
  EXPECT_EQ(updated->widgets, edit.widgets);

  auto fresh = new_overlay_token(*db_, made->id);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->token, made->token);
  EXPECT_GE(fresh->updated_at, updated->updated_at);
  // Only the current token finds the overlay.
  auto by_token = find_overlay_by_token(*db_, fresh->token);
  ASSERT_TRUE(by_token && *by_token);
  EXPECT_EQ((*by_token)->id, made->id);
  auto by_old = find_overlay_by_token(*db_, made->token);
  ASSERT_TRUE(by_old);
  EXPECT_FALSE(*by_old);

  // Save-or-create keeps the stored token, or creates under the record's id.
  edit.name = "Saved";
  auto saved = save_overlay(*db_, edit);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->token, fresh->token);
  auto imported = overlay(" Imported ");
  imported.id = "imported-1";
  imported.token = "ffffffffffffffffffffffffffffffff";
  auto created = save_overlay(*db_, imported);
  ASSERT_TRUE(created) << created.error().text();
  EXPECT_EQ(created->id, "imported-1");
  EXPECT_NE(created->token, imported.token);
  EXPECT_EQ(created->name, "Imported");

  const StoreError missing = StoreError::NotFound{"overlay"};
  auto ghost = overlay("Ghost");
  ghost.id = "nope";
  EXPECT_EQ(update_overlay(*db_, ghost).error(), missing);
  EXPECT_EQ(new_overlay_token(*db_, "nope").error(), missing);
  ASSERT_TRUE(delete_overlay(*db_, made->id));
  EXPECT_EQ(delete_overlay(*db_, made->id).error(), missing);
  EXPECT_EQ(get_overlay(*db_, made->id).error(), missing);
}

TEST(AddRuleIds, AppendsOnlyToBoxesListingTheParent) {
  struct Case {
    const char* config;
    bool changed;
    const char* after;
  };
  const Case cases[] = {
      {R"({"rule_ids":["A"]})", true, R"({"rule_ids":["A","B","C"]})"},
      {R"({"rule_ids":["A","C"]})", true, R"({"rule_ids":["A","C","B"]})"},
      {R"({"rule_ids":["A","B","C"]})", false, R"({"rule_ids":["A","B","C"]})"},
      {R"({"rule_ids":["D"]})", false, R"({"rule_ids":["D"]})"},
      {R"({"rule_ids":[1]})", false, R"({"rule_ids":[1]})"},
      {R"({"rule_ids":"A"})", false, R"({"rule_ids":"A"})"},
      {R"({})", false, R"({})"},
      {R"(["A"])", false, R"(["A"])"},
  };
  for (const auto& c : cases) {
    auto config = js(c.config);
    EXPECT_EQ(add_rule_ids(config, "A", {"B", "C"}), c.changed) << c.config;
    EXPECT_EQ(config, js(c.after)) << c.config;
  }
}

TEST_F(OverlayWritesTest, AlertBoxesFollowAClonedRule) {
  auto shows_a = create_overlay(*db_, overlay("A", {box("alerts-1", WidgetKind::Alerts, R"({"rule_ids":["A"]})"),
                                                    box("chat-1", WidgetKind::Chat, R"({"rule_ids":["A"]})")}));
  auto shows_d = create_overlay(*db_, overlay("D", {box("alerts-1", WidgetKind::Alerts, R"({"rule_ids":["D"]})")}));
  ASSERT_TRUE(shows_a && shows_d);

  designs::Design scene;
  scene.schema = 1;
  scene.id = "mine";
  scene.name = "Mine";
  scene.updated_at = 5000;
  scene.content = designs::Scene{"brb", "BRB",        1920,
                                 1080,  std::nullopt, {box("alerts-1", WidgetKind::Alerts, R"({"rule_ids":["A"]})")}};
  auto builtin = scene;
  builtin.id = "shipped";
  builtin.built_in = true;
  ASSERT_TRUE(db_->write_transaction([&](Connection& c) -> Result<void, StoreError> {
    for (const auto& d : {scene, builtin}) {
      QV_TRY(c.execute("INSERT INTO designs VALUES (?1, 'scene', ?1, ?2, 1, ?3)", {d.id, d.serialize(), d.updated_at}));
    }
    return {};
  }));

  auto update = db_->write_transaction([&](Connection& c) {
    return add_rule_ids_to_alert_widgets(c, "A", {"B", "C"}, 1000);
  });
  ASSERT_TRUE(update) << update.error().text();
  EXPECT_EQ(*update, (AlertWidgetUpdate{{shows_a->id}, {"mine"}}));
  auto after = get_overlay(*db_, shows_a->id).value();
  EXPECT_EQ(after.widgets[0].config, js(R"({"rule_ids":["A","B","C"]})"));
  EXPECT_EQ(after.widgets[1].config, js(R"({"rule_ids":["A"]})"));
  EXPECT_EQ(after.updated_at, 1000);
  EXPECT_EQ(get_overlay(*db_, shows_d->id).value(), *shows_d);
  auto mine = load_design(*db_, "mine").value();
  EXPECT_EQ(mine.updated_at, 5001);
  EXPECT_EQ(std::get<designs::Scene>(mine.content).layers[0].config, js(R"({"rule_ids":["A","B","C"]})"));
  EXPECT_EQ(load_design(*db_, "shipped").value(), builtin);

  // A damaged widget list fails the whole step and nothing stays written.
  ASSERT_TRUE(db_->write_transaction(
      [&](Connection& c) { return c.execute("UPDATE overlays SET widgets = '[' WHERE id = ?1", {shows_d->id}); }));
  auto damaged =
      db_->write_transaction([&](Connection& c) { return add_rule_ids_to_alert_widgets(c, "A", {"E"}, 2000); });
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(damaged.error().text().starts_with("stored data is damaged (overlay widgets): "))
      << damaged.error().text();
  EXPECT_EQ(get_overlay(*db_, shows_a->id).value().widgets[0].config, js(R"({"rule_ids":["A","B","C"]})"));
}

}  // namespace
}  // namespace qv::store
