#include "qv/engine/methods/design_methods.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designs_fixture.hpp"

namespace qv::engine::test {
namespace {

using designs::AlertContent;
using designs::Design;
using designs::ThemeContent;

const EngineError kNoDesign = EngineError::NotFound{"design"};

TEST_F(DesignsTest, LookupTriesTheCatalogueThenTheStore) {
  catalog_->replace({design("builtin.neon", "Neon (built in)", AlertContent{})});
  store_design(design("builtin.neon", "Neon (stored)", AlertContent{}));
  store_design(design("builtin.gone", "Only stored", AlertContent{}));
  store_design(design("Builtin.case", "Other case", AlertContent{}));
  store_design(design("builtin", "Short", AlertContent{}));
  store_design(design("mine", "Mine", AlertContent{}));

  struct Case {
    std::string id;
    std::optional<std::string> name;  // none: not found
  };
  const std::vector<Case> cases = {
      {"builtin.neon", "Neon (built in)"},
      {"builtin.gone", std::nullopt},  // a built-in id is never looked for in the store
      {"Builtin.case", "Other case"},
      {"builtin", "Short"},
      {"mine", "Mine"},
      {"", std::nullopt},
      {"absent", std::nullopt},
  };
  for (const auto& c : cases) {
    auto found = run(designs_->get_design(c.id));
    if (!c.name) {
      ASSERT_FALSE(found) << c.id;
      EXPECT_EQ(found.error(), kNoDesign) << c.id;
      continue;
    }
    ASSERT_TRUE(found) << c.id << ": " << found.error().text();
    EXPECT_EQ(found->name, *c.name);
  }

  exec("UPDATE designs SET data = '{broken' WHERE id = 'mine'");
  auto damaged = run(designs_->get_design("mine"));
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(damaged.error().kind)) << damaged.error().text();
}

TEST_F(DesignsTest, OnlyAnAlertDesignCanBeActive) {
  // 50 characters of two bytes each: the cut counts characters.
  std::string long_name;
  for (int i = 0; i < 50; ++i) long_name += "\u00e9";
  store_design(design("scene1", long_name, scene("main", 1920, 1080, {})));
  store_design(design("theme1", "Cozy", ThemeContent{}));
  ASSERT_TRUE(run(designs_->set_active_alert_design(std::nullopt)));

  struct Case {
    std::string id;
    EngineError error;
  };
  const std::vector<Case> cases = {
      {"scene1",
       EngineError::Invalid{"design_id: \"" + long_name.substr(0, 80) + "\" is a scene design; pick an alert design."}},
      {"theme1", EngineError::Invalid{"design_id: \"Cozy\" is a theme design; pick an alert design."}},
      {"nowhere", kNoDesign},
  };
  for (const auto& c : cases) {
    auto set = run(designs_->set_active_alert_design(c.id));
    ASSERT_FALSE(set) << c.id;
    EXPECT_EQ(set.error(), c.error);
  }
  EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'alert_design'"), "null");
}

TEST_F(DesignsTest, ChoosingAndClearingTheActiveAlertDesign) {
  auto none = run(designs_->active_alert_design());
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_EQ(*none, std::nullopt);

  const Design builtin = design("builtin.pop", "Pop", AlertContent{}, true);
  catalog_->replace({builtin});
  auto set = run(designs_->set_active_alert_design("builtin.pop"));
  ASSERT_TRUE(set) << set.error().text();
  EXPECT_EQ(*set, "builtin.pop");
  EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'alert_design'"), "\"builtin.pop\"");
  EXPECT_EQ(engine_->read_pipeline_state()->active_alert_design, builtin);
  auto active = run(designs_->active_alert_design());
  ASSERT_TRUE(active);
  EXPECT_EQ(*active, "builtin.pop");

  auto cleared = run(designs_->set_active_alert_design(std::nullopt));
  ASSERT_TRUE(cleared);
  EXPECT_EQ(*cleared, std::nullopt);
  EXPECT_EQ(text("SELECT value FROM settings WHERE key = 'alert_design'"), "null");
  EXPECT_EQ(engine_->read_pipeline_state()->active_alert_design, std::nullopt);
}

TEST_F(DesignsTest, ADamagedSettingFailsTheReadAndIsOverwritten) {
  store_design(design("mine", "Mine", AlertContent{}));
  exec("INSERT INTO settings(key, value, updated_at) VALUES ('alert_design', '42', 0)");
  auto damaged = run(designs_->active_alert_design());
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(damaged.error().kind)) << damaged.error().text();

  auto set = run(designs_->set_active_alert_design("mine"));
  ASSERT_TRUE(set) << set.error().text();
  auto active = run(designs_->active_alert_design());
  ASSERT_TRUE(active);
  EXPECT_EQ(*active, "mine");
  ASSERT_TRUE(engine_->read_pipeline_state()->active_alert_design);
  EXPECT_EQ(engine_->read_pipeline_state()->active_alert_design->id, "mine");

  // The setting may outlive its design; the loaded copy then is none.
  exec("DELETE FROM designs WHERE id = 'mine'");
  run(designs_->reload_active_alert_design());
  EXPECT_EQ(engine_->read_pipeline_state()->active_alert_design, std::nullopt);
  auto still = run(designs_->active_alert_design());
  ASSERT_TRUE(still);
  EXPECT_EQ(*still, "mine");
}

}  // namespace
}  // namespace qv::engine::test
