#include "qv/store/alerts/alert_rules.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/json/parse.hpp"
#include "qv/store/media/overlay_writes.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

AlertRule rule(std::string id, std::vector<std::string> kinds, std::vector<Platform> platforms = {},
               std::string name = "Subs") {
  AlertRule r = alerts::default_rule(std::move(id), std::move(name), kinds.front(), "Thanks");
  r.kinds = std::move(kinds);
  r.platforms = std::move(platforms);
  return r;
}

class AlertRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  void save(const AlertRule& r) {
    auto s = save_alert_rule(*db_, r);
    ASSERT_TRUE(s) << s.error().text();
  }
  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }
  // "id@position" in list order.
  std::vector<std::string> layout() {
    return db_->read_connection([](Connection& c) {
      std::vector<std::string> out;
      auto rows = c.query_rows("SELECT id, position FROM alert_rules ORDER BY position, id");
      for (const auto& r : rows.value()) out.push_back(r.text(0).value() + "@" + std::to_string(r.int64(1).value()));
      return out;
    });
  }
  std::vector<AlertRule> list() {
    return db_->read_connection([](Connection& c) { return list_alert_rules(c); }).value();
  }
  AlertRule stored(const std::string& id) {
    for (auto& r : list()) {
      if (r.id == id) return r;
    }
    ADD_FAILURE() << "no rule " << id;
    return {};
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

using Layout = std::vector<std::string>;

TEST_F(AlertRulesTest, PositionsAreAppendedKeptAndLeftWithGaps) {
  save(rule("a", {"follow"}));
  save(rule("b", {"follow"}));
  save(rule("c", {"follow"}));
  AlertRule renamed = rule("a", {"raid"});
  renamed.name = "Raids";
  save(renamed);
  EXPECT_EQ(layout(), (Layout{"a@0", "b@1", "c@2"}));
  EXPECT_EQ(stored("a").name, "Raids");

  ASSERT_TRUE(delete_alert_rule(*db_, "b"));
  EXPECT_EQ(layout(), (Layout{"a@0", "c@2"}));
  EXPECT_EQ(delete_alert_rule(*db_, "b").error(), StoreError(StoreError::NotFound{"alert rule"}));

  exec("UPDATE alert_rules SET position = 5");
  save(rule("0first", {"follow"}));
  EXPECT_EQ(layout(), (Layout{"a@5", "c@5", "0first@6"}));
  exec("UPDATE alert_rules SET position = 5");
  EXPECT_EQ(layout(), (Layout{"0first@5", "a@5", "c@5"}));  // equal positions: by id
}

TEST_F(AlertRulesTest, SaveRefusesARuleThatFailsItsCheck) {
  AlertRule bad = rule("x", {"follow"});
  bad.kinds.clear();
  auto r = save_alert_rule(*db_, bad);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{"the rule needs at least one event type"}));
  EXPECT_TRUE(layout().empty());
}

TEST_F(AlertRulesTest, DefaultsAreSeededOnce) {
  auto first = alert_rules(*db_).value();
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(first, alerts::default_alert_rules());
  EXPECT_EQ(layout().front(), first.front().id + "@0");
  EXPECT_EQ(layout().back(), first.back().id + "@7");
  EXPECT_EQ(read_setting(*db_, kAlertRulesSeededKey).value(), "true");

  exec("DELETE FROM alert_rules");
  EXPECT_TRUE(alert_rules(*db_).value().empty());

  ASSERT_TRUE(write_setting_json(*db_, kAlertRulesSeededKey, " false "));
  EXPECT_EQ(alert_rules(*db_).value().size(), 8u);

  exec("DELETE FROM alert_rules");
  ASSERT_TRUE(write_setting_json(*db_, kAlertRulesSeededKey, "\"yes\""));
  auto bad = alert_rules(*db_);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(std::holds_alternative<StoreError::Json>(bad.error().kind));
  EXPECT_TRUE(layout().empty());
}

TEST_F(AlertRulesTest, CloneWithoutReplacementSplitsOffThePlatform) {
  save(rule("subs", {"subscription"}, {Platform::Twitch, Platform::YouTube}));
  save(rule("later", {"follow"}));
  auto clone = clone_alert_rule_for_platform(*db_, "subs", Platform::YouTube, std::nullopt).value();
  EXPECT_EQ(clone.parent.platforms, std::vector<Platform>{Platform::Twitch});
  EXPECT_EQ(clone.created.id, "subs_youtube");
  EXPECT_EQ(clone.created.name, "Subs (YouTube)");
  EXPECT_EQ(clone.created.platforms, std::vector<Platform>{Platform::YouTube});
  EXPECT_FALSE(clone.sibling);
  EXPECT_EQ(layout(), (Layout{"subs@0", "subs_youtube@1", "later@2"}));
  EXPECT_EQ(clone.rules, list());
  EXPECT_EQ(stored("subs").platforms, std::vector<Platform>{Platform::Twitch});
}

TEST_F(AlertRulesTest, CloneAddsTheNewRuleToAlertBoxesShowingTheParent) {
  save(rule("subs", {"subscription"}, {Platform::Twitch, Platform::YouTube}));
  designs::Overlay o;
  o.name = "Main";
  o.width = 1920;
  o.height = 1080;
  designs::Widget box;
  box.id = "alerts-1";
  box.kind = designs::WidgetKind::Alerts;
  box.w = 100;
  box.h = 100;
  box.config = json::parse(R"({"rule_ids":["subs"]})").value();
  o.widgets.push_back(box);
  auto created = create_overlay(*db_, o).value();
  auto clone = clone_alert_rule_for_platform(*db_, "subs", Platform::YouTube, std::nullopt).value();
  EXPECT_EQ(clone.updated_overlay_ids, std::vector<std::string>{created.id});
  EXPECT_EQ(get_overlay(*db_, created.id).value().widgets[0].config,
            json::parse(R"({"rule_ids":["subs","subs_youtube"]})").value());
}

TEST_F(AlertRulesTest, CloneOfARuleOnOnePlatformMovesItWhole) {
  save(rule("sc", {"paid_message"}));
  save(rule("later", {"follow"}));
  auto clone = clone_alert_rule_for_platform(*db_, "sc", Platform::YouTube, std::nullopt).value();
  EXPECT_EQ(clone.created, clone.parent);
  EXPECT_EQ(clone.parent.platforms, std::vector<Platform>{Platform::YouTube});
  EXPECT_EQ(layout(), (Layout{"sc@0", "later@1"}));
}

TEST_F(AlertRulesTest, CloneWithAReplacementTakingSomeKindsMakesTwoRules) {
  save(rule("subs", {"subscription", "gift_batch"}, {Platform::Twitch, Platform::YouTube}));
  save(rule("later", {"follow"}));
  AlertRule edited = rule("  mine  ", {"subscription", "subscription"});
  edited.name = "My subs";
  auto clone = clone_alert_rule_for_platform(*db_, "subs", Platform::Twitch, edited).value();
  EXPECT_EQ(clone.created.id, "mine");
  EXPECT_EQ(clone.created.kinds, std::vector<std::string>{"subscription"});
  ASSERT_TRUE(clone.sibling);
  EXPECT_EQ(clone.sibling->id, "subs_twitch_rest");
  EXPECT_EQ(clone.sibling->name, "Subs (Twitch)");
  EXPECT_EQ(clone.sibling->kinds, std::vector<std::string>{"gift_batch"});
  EXPECT_EQ(clone.parent.platforms, std::vector<Platform>{Platform::YouTube});
  EXPECT_EQ(clone.parent.kinds, (std::vector<std::string>{"subscription", "gift_batch"}));
  EXPECT_EQ(layout(), (Layout{"subs@0", "mine@1", "subs_twitch_rest@2", "later@3"}));
}

TEST_F(AlertRulesTest, CloneRefusals) {
  save(rule("subs", {"subscription"}, {Platform::Twitch, Platform::YouTube}));
  save(rule("broken", {"follow"}));
  exec("UPDATE alert_rules SET rule = '{' WHERE id = 'broken'");
  struct Case {
    std::string id;
    Platform platform;
    std::optional<AlertRule> replacement;
    StoreError want;
  } cases[] = {
      {"subs", Platform::Facebook, std::nullopt, StoreError::Conflict{"Facebook doesn't have stream alerts."}},
      {"subs", Platform::Quorvel, std::nullopt, StoreError::Conflict{"Quorvel doesn't have stream alerts."}},
      {"subs", Platform::Tips, std::nullopt, StoreError::Conflict{"Tips doesn't have that kind of alert."}},
      {"subs", Platform::Twitch, rule("x", {"raid"}),
       StoreError::Conflict{"That alert rule no longer has the raid alert (it was changed in another screen). "
                            "Reload and try again."}},
      {"missing", Platform::Twitch, std::nullopt, StoreError::NotFound{"alert rule"}},
  };
  for (const auto& c : cases) {
    auto r = clone_alert_rule_for_platform(*db_, c.id, c.platform, c.replacement);
    ASSERT_FALSE(r) << c.want.text();
    EXPECT_EQ(r.error(), c.want);
  }
  auto damaged = clone_alert_rule_for_platform(*db_, "broken", Platform::Twitch, std::nullopt);
  ASSERT_FALSE(damaged);
  const auto* d = std::get_if<StoreError::Damaged>(&damaged.error().kind);
  ASSERT_NE(d, nullptr) << damaged.error().text();
  EXPECT_EQ(d->label, "alert rule");
  EXPECT_EQ(layout(), (Layout{"subs@0", "broken@1"}));
}

TEST_F(AlertRulesTest, ReplacementIdsThatCantBeKeptAreGenerated) {
  save(rule("subs", {"subscription"}, {Platform::Twitch, Platform::YouTube}));
  save(rule("taken", {"follow"}));
  struct Case {
    std::string id;
  } cases[] = {{""}, {"   "}, {"subs"}, {"taken"}, {std::string(81, 'x')}, {"a\tb"}};
  for (const auto& c : cases) {
    auto before = layout();
    auto clone =
        clone_alert_rule_for_platform(*db_, "subs", Platform::YouTube, rule(c.id, {"subscription"}, {}, "Subs"));
    ASSERT_TRUE(clone) << clone.error().text();
    EXPECT_EQ(clone->created.id.rfind("subs_youtube", 0), 0u) << c.id << " gave " << clone->created.id;
    // Put the rule back on both platforms for the next case.
    ASSERT_TRUE(delete_alert_rule(*db_, clone->created.id));
    save(rule("subs", {"subscription"}, {Platform::Twitch, Platform::YouTube}));
  }
}

TEST_F(AlertRulesTest, CloneIdsCountUpThenFallBackToAUlid) {
  auto ids = db_->write_transaction([&](Connection& c) -> Result<std::vector<std::string>, StoreError> {
    QV_TRY(
        c.execute("INSERT INTO alert_rules(id, position, rule, updated_at) VALUES ('follow-default_twitch', 0, "
                  "'{}', 0)"));
    std::vector<std::string> out;
    out.push_back(QV_TRY(make_clone_rule_id(c, "follow-default", Platform::Twitch, std::nullopt, std::nullopt)));
    out.push_back(QV_TRY(make_clone_rule_id(c, "follow-default", Platform::Twitch, "rest", std::nullopt)));
    out.push_back(
        QV_TRY(make_clone_rule_id(c, "follow-default", Platform::Twitch, "rest", "follow-default_twitch_rest")));
    out.push_back(QV_TRY(make_clone_rule_id(c, std::string(75, 'p'), Platform::Twitch, std::nullopt, std::nullopt)));
    return out;
  });
  ASSERT_TRUE(ids) << ids.error().text();
  EXPECT_EQ((*ids)[0], "follow-default_twitch_2");
  EXPECT_EQ((*ids)[1], "follow-default_twitch_rest");
  EXPECT_EQ((*ids)[2], "follow-default_twitch_rest_2");
  const std::string& fallback = (*ids)[3];
  ASSERT_EQ(fallback.size(), 40u + 1 + 26);
  EXPECT_EQ(fallback.substr(0, 41), std::string(40, 'p') + "_");
  for (char ch : fallback.substr(41)) EXPECT_FALSE(ch >= 'A' && ch <= 'Z') << fallback;
}

}  // namespace
}  // namespace qv::store
