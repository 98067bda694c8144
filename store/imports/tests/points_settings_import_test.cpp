#include <gtest/gtest.h>

#include <string>

#include "import_fixture.hpp"
#include "qv/core/engage/loyalty.hpp"
#include "qv/store/imports/tool_import_ops.hpp"

namespace qv::store {
namespace {

using test::ImportTest;

json::Object settings(std::initializer_list<std::pair<const std::string, json::Value>> members) {
  return json::Object(members);
}

const std::string kStored =
    R"({"enabled":true,"name":"points","per_interval":10,"interval_min":5,"follow_bonus":50,"sub_bonus":250,)"
    R"("tip_bonus":100,"raid_bonus":100})";

TEST_F(ImportTest, PointsSettingsOutcomes) {
  bot::LoyaltyConfig long_name;
  long_name.name = std::string(30, 'x');
  struct Case {
    std::string what;
    std::optional<std::string> stored;  // the "loyalty" row, none for no row
    json::Object imported;
    bool replace;
    std::string item_reason;  // the skip or conflict text; empty for new
    std::string stored_after;
  };
  const Case cases[] = {
      {"no row, defaults", std::nullopt, settings({{"name", "points"}}), false, "", kStored},
      {"same", kStored, settings({{"per_interval", 10}}), true, "Quorvel's points settings are already the same.",
       kStored},
      {"clash kept", kStored, settings({{"name", "coins"}, {"per_interval", 20}, {"interval_min", 1}}), false,
       "You've already set up points in Quorvel (\"points\", 10 every 5 minutes); Streamlabs uses \"coins\", 20 "
       "every 1 minute.",
       kStored},
      {"only per_interval replaced", R"([true,"points"])", settings({{"per_interval", 7}}), true,
       "You've already set up points in Quorvel (\"points\", 10 every 5 minutes); Streamlabs uses \"points\", 7 "
       "every 5 minutes.",
       R"({"enabled":true,"name":"points","per_interval":7,"interval_min":5,"follow_bonus":50,"sub_bonus":250,)"
       R"("tip_bonus":100,"raid_bonus":100})"},
      {"long name", std::nullopt, settings({{"name", long_name.name}}), true,
       "Quorvel can't use them: " + engage::check_loyalty_config(long_name).value_or("?"), ""},
      {"text number", std::nullopt, settings({{"per_interval", "ten"}}), true,
       "The settings didn't fit Quorvel's points settings.", ""},
      {"negative", std::nullopt, settings({{"tip_bonus", -1}}), true,
       "The settings didn't fit Quorvel's points settings.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM settings WHERE key = 'loyalty'");
    if (c.stored) {
      std::string quoted;
      for (char ch : *c.stored) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
      exec("INSERT INTO settings(key, value, updated_at) VALUES ('loyalty', '" + quoted + "', 1)");
    }
    ToolImport import{
        .kinds = {ImportKind::LoyaltySettings}, .loyalty_settings = c.imported, .source = ImportSource::Streamlabs};
    auto r = apply_tool_import(*db, import, c.replace);
    ASSERT_TRUE(r) << r.error().text();
    const ImportSection& s = r->sections.at(0);
    EXPECT_EQ(s.found, 1u);
    if (c.item_reason.empty()) {
      EXPECT_EQ(s.new_, 1u);
    } else if (s.conflicts == 1) {
      EXPECT_EQ(s.conflict_items.at(0), (ImportItem{"Points settings", c.item_reason}));
      EXPECT_EQ(s.replaced, c.replace ? 1u : 0u);
    } else {
      EXPECT_EQ(s.skipped_items.at(0), (ImportItem{"Points settings", c.item_reason}));
    }
    EXPECT_EQ(one("SELECT value FROM settings WHERE key = 'loyalty'"), c.stored_after);
  }
}

TEST_F(ImportTest, PointsSettingsAbsentOrDamaged) {
  ToolImport absent{.kinds = {ImportKind::LoyaltySettings}};
  auto r = preview_tool_import(*db, absent);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sections.at(0).found, 0u);

  exec("INSERT INTO settings(key, value, updated_at) VALUES ('loyalty', '{\"name\":5}', 1)");
  ToolImport import{.kinds = {ImportKind::LoyaltySettings}, .loyalty_settings = json::Object{}};
  auto damaged = apply_tool_import(*db, import, true);
  ASSERT_FALSE(damaged);
  auto* d = std::get_if<StoreError::Damaged>(&damaged.error().kind);
  ASSERT_NE(d, nullptr) << damaged.error().text();
  EXPECT_EQ(d->label, "the points settings");
}

}  // namespace
}  // namespace qv::store
