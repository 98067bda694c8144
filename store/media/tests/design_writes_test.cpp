#include "qv/store/media/design_writes.hpp"

#include <gtest/gtest.h>

#include "qv/store/settings_rows.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

using designs::Design;

Design theme(std::string id = "my-theme") {
  Design d;
  d.schema = 1;
  d.id = std::move(id);
  d.name = "  Neon  ";
  d.origin.type = designs::OriginType::Import;
  d.created_at = 10;
  d.updated_at = 20;
  d.content =
      designs::ThemeContent{{designs::Scene{"brb", "Be right back", 1920, 1080, std::nullopt, {}}}, std::nullopt};
  return d;
}

Design widget(std::string id) {
  Design d = theme(std::move(id));
  d.content = designs::WidgetContent{designs::WidgetKind::Chat, 100, 100, json::Object{}, json::Object{}};
  return d;
}

Design alert(std::string id) {
  Design d = theme(std::move(id));
  designs::DesignVariation look;
  look.id = "v1";
  designs::AlertContent a;
  a.events = designs::EventLooksMap{{designs::EventKey::Follow, designs::EventLooks{{look}}}};
  d.content = a;
  return d;
}

class DesignWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::string column(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::string {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->text(0).value_or("?") : "";
    });
  }
  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(DesignWritesTest, SavableChecks) {
  const StoreError builtin = StoreError::Conflict{"Built-in designs ship with the app and can't be saved as your own."};
  struct Case {
    const char* label;
    void (*edit)(Design&);
    std::optional<StoreError> error;
  };
  const Case cases[] = {
      {"plain", [](Design&) {}, std::nullopt},
      {"built in", [](Design& d) { d.built_in = true; }, builtin},
      {"branded", [](Design& d) { d.branded = true; }, builtin},
      {"too new", [](Design& d) { d.schema = 4; },
       StoreError::Conflict{
           "This design was made by a newer Quorvel (design format 4). Update Quorvel, then try again."}},
      {"format 0", [](Design& d) { d.schema = 0; }, StoreError::Conflict{"schema: must be 1 or 2."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto d = theme();
    c.edit(d);
    auto inserted = insert_design(*db_, d);
    if (!c.error) {
      ASSERT_TRUE(inserted) << inserted.error().text();
      EXPECT_EQ(*inserted, d);
      continue;
    }
    ASSERT_FALSE(inserted);
    EXPECT_EQ(inserted.error(), *c.error);
    auto updated = update_design(*db_, d, false, std::nullopt);
    ASSERT_FALSE(updated);
    EXPECT_EQ(updated.error(), *c.error);
  }
  EXPECT_EQ(column("SELECT COUNT(*) || name FROM designs"), "1Neon");  // only the column is trimmed on insert
  EXPECT_EQ(load_design(*db_, "my-theme").value().name, "  Neon  ");
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(insert_design(*db_, theme()).error().kind));
}

TEST_F(DesignWritesTest, UpdateKeepsOriginAndMovesTheVersionForward) {
  ASSERT_TRUE(insert_design(*db_, theme()));
  auto edit = theme();
  edit.schema = 3;  // the content needs only format 1
  edit.origin = {designs::OriginType::Scratch, std::string("elsewhere"), std::string("src")};
  auto first = update_design(*db_, edit, false, std::int64_t{20});
  ASSERT_TRUE(first) << first.error().text();
  EXPECT_EQ(first->origin.type, designs::OriginType::Import);
  EXPECT_EQ(first->origin.source, std::nullopt);
  EXPECT_EQ(first->name, "Neon");
  EXPECT_EQ(first->schema, 1u);
  EXPECT_GE(first->updated_at, now_ms() - 60'000);
  EXPECT_EQ(load_design(*db_, "my-theme").value(), *first);
  EXPECT_EQ(column("SELECT CAST(updated_at AS TEXT) FROM designs"), std::to_string(first->updated_at));

  // Saves in one millisecond, or after the clock went back, still move forward.
  auto second = update_design(*db_, edit, true, std::nullopt);
  ASSERT_TRUE(second);
  EXPECT_GT(second->updated_at, first->updated_at);
  EXPECT_EQ(second->origin.source, "src");
  auto stale = update_design(*db_, edit, false, first->updated_at);
  ASSERT_FALSE(stale);
  EXPECT_EQ(stale.error(), StoreError(StoreError::Changed{"design"}));
  EXPECT_EQ(load_design(*db_, "my-theme").value(), *second);

  auto future = second->updated_at + 10'000'000'000;
  ASSERT_TRUE(db_->write_transaction([&](Connection& c) {
    auto d = *second;
    d.updated_at = future;
    return c.execute("UPDATE designs SET data = ?1", {d.serialize()});
  }));
  EXPECT_EQ(update_design(*db_, edit, false, future).value().updated_at, future + 1);
}

TEST_F(DesignWritesTest, UpdateRefusals) {
  ASSERT_TRUE(insert_design(*db_, theme("t")));
  // Stored as it is: only the kind matters here.
  ASSERT_TRUE(db_->write_transaction([](Connection& c) {
    return c.execute("INSERT INTO designs VALUES ('a', 'alert', 'A', ?1, 1, 1)", {alert("a").serialize()});
  }));
  struct Case {
    Design incoming;
    StoreError error;
  };
  const Case cases[] = {
      {widget("t"), StoreError::Conflict{"This design is a theme design; it can't become a widget design."}},
      {theme("a"), StoreError::Conflict{"This design is an alert design; it can't become a theme design."}},
      {theme("missing"), StoreError::NotFound{"design"}},
  };
  for (const auto& c : cases) {
    auto r = update_design(*db_, c.incoming, false, std::nullopt);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.error);
  }
  ASSERT_TRUE(
      db_->write_transaction([](Connection& c) { return c.execute("UPDATE designs SET data = '{' WHERE id = 't'"); }));
  auto damaged = update_design(*db_, theme("t"), false, std::nullopt);
  ASSERT_FALSE(damaged);
  ASSERT_TRUE(std::holds_alternative<StoreError::Damaged>(damaged.error().kind));
  EXPECT_EQ(std::get<StoreError::Damaged>(damaged.error().kind).label, "design");
  EXPECT_EQ(column("SELECT data FROM designs WHERE id = 't'"), "{");
}

TEST_F(DesignWritesTest, DeleteAndTheAlertDesignSetting) {
  ASSERT_TRUE(insert_design(*db_, theme()));
  ASSERT_TRUE(delete_design(*db_, "my-theme"));
  EXPECT_EQ(delete_design(*db_, "my-theme").error(), StoreError(StoreError::NotFound{"design"}));
  EXPECT_EQ(load_design(*db_, "my-theme").error(), StoreError(StoreError::NotFound{"design"}));

  EXPECT_EQ(alert_design(*db_).value(), std::nullopt);
  ASSERT_TRUE(set_alert_design(*db_, std::string("gone")));
  EXPECT_EQ(alert_design(*db_).value(), "gone");
  ASSERT_TRUE(set_alert_design(*db_, std::nullopt));
  EXPECT_EQ(read_setting(*db_, kAlertDesignKey).value(), "null");
  EXPECT_EQ(alert_design(*db_).value(), std::nullopt);
  ASSERT_TRUE(write_setting_json(*db_, kAlertDesignKey, "{oops"));
  EXPECT_TRUE(std::holds_alternative<StoreError::Json>(alert_design(*db_).error().kind));
}

}  // namespace
}  // namespace qv::store
