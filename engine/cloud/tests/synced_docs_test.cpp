// Applying the web's documents and keeping this PC's conflicted copies.
#include <string>
#include <vector>

#include "cloud_fixture.hpp"
#include "qv/engine/cloud/cloud_sync.hpp"
#include "qv/engine/cloud/sync_content.hpp"
#include "qv/engine/state/design_utils.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/media/overlay_writes.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine::test {
namespace {

using designs::Design;
using designs::Overlay;

// Counts what applying asked of its neighbours.
class RecordingNeighbours final : public CloudNeighbours {
 public:
  void push_overlay_config(const Engine&, const Overlay& overlay) override { pushed.push_back(overlay.id); }
  boost::asio::awaitable<void> reload_active_alert_design(Engine) override {
    ++design_reloads;
    co_return;
  }
  std::vector<std::string> pushed;
  int design_reloads = 0;
};

Design user_theme(std::string id, std::string name) {
  Design d;
  d.schema = 1;
  d.id = std::move(id);
  d.name = std::move(name);
  d.origin.type = designs::OriginType::Scratch;
  d.created_at = 10;
  d.updated_at = 20;
  d.content =
      designs::ThemeContent{{designs::Scene{"brb", "Be right back", 1920, 1080, std::nullopt, {}}}, std::nullopt};
  return d;
}

class SyncedDocsTest : public CloudTest {
 protected:
  Overlay stored_overlay(std::string name) {
    Overlay o;
    o.name = std::move(name);
    o.width = 1920;
    o.height = 1080;
    auto created = store::create_overlay(*engine().db(), o);
    EXPECT_TRUE(created) << created.error().text();
    return created ? *created : Overlay{};
  }
  std::vector<Overlay> overlays_named(std::string_view name) {
    std::vector<Overlay> out;
    auto ids = engine().db()->read_connection([](store::Connection& c) { return c.query_rows("SELECT id FROM overlays"); });
    EXPECT_TRUE(ids);
    for (const auto& row : *ids) {
      auto o = store::get_overlay(*engine().db(), row.text(0).value());
      if (o && o->name == name) out.push_back(*o);
    }
    return out;
  }
  // The notice frames the live sockets got since the fixture subscribed.
  std::vector<json::Value> notices() {
    std::vector<json::Value> out;
    for (auto got = live_.try_recv(); got; got = live_.try_recv()) {
      auto frame = json::parse(**got);
      if (frame && *frame->find("type") == json::Value("notice")) out.push_back(*frame->find("data"));
    }
    return out;
  }

  std::shared_ptr<RecordingNeighbours> neighbours_ = std::make_shared<RecordingNeighbours>();
  std::shared_ptr<CloudSync> sync_ = std::make_shared<CloudSync>(engine(), clock_, neighbours_);
  FrameHub::TextReceiver live_ = engine().subscribe_text();
};

TEST(SyncCopyName, TrimsAddsTheSuffixAndCutsTo60Characters) {
  struct Case {
    std::string name;
    std::string copy;
  };
  const Case cases[] = {
      {"Stream", "Stream (this PC)"},
      {"  Stream  ", "Stream (this PC)"},
      {std::string(58, 'a'), std::string(58, 'a') + " ("},
      {std::string(70, 'a'), std::string(60, 'a')},
      // Characters, not bytes: 55 two-byte letters keep 5 characters of the suffix.
      {[] {
         std::string s;
         for (int i = 0; i < 55; ++i) s += "\u00e9";
         return s;
       }(),
       [] {
         std::string s;
         for (int i = 0; i < 55; ++i) s += "\u00e9";
         return s + " (thi";
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(sync_copy_name(c.name), c.copy) << c.name;
}

TEST_F(SyncedDocsTest, OverlayChangedOnBothSidesKeepsThisPcsCopyThenTakesTheWebs) {
  const Overlay mine = stored_overlay("Stream");
  cloud::SyncState state;
  run(sync_->handle_sync_conflict("overlay", overlay_sync_value(mine), state));

  const auto copies = overlays_named("Stream (this PC)");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(copies[0].id, mine.id);
  EXPECT_NE(copies[0].token, mine.token);
  EXPECT_EQ(copies[0].token.size(), 32u);
  const std::string text = "The web\u2019s overlay change replaced this PC\u2019s. Yours is kept as \u201cStream (this PC)\u201d.";
  EXPECT_EQ(state.notes, std::vector<std::string>{text});
  const auto sent = notices();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(json::write_compact(sent[0]),
            json::write_compact(json::Value(json::Object{{"detail", json::Value(text)},
                                                         {"key", json::Value("cloud-sync")},
                                                         {"level", json::Value("info")},
                                                         {"message", json::Value("Sync: the web's change replaced this PC's")}})));

  Overlay web = mine;
  web.name = "Stream from the web";
  web.token = "";
  web.updated_at = 0;
  run(sync_->apply_synced_doc("overlay", mine.id, json::to_value(web)));
  auto now = store::get_overlay(*engine().db(), mine.id);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->name, "Stream from the web");
  EXPECT_EQ(now->token, mine.token) << "an existing overlay keeps this PC's page token";
  EXPECT_EQ(neighbours_->pushed, std::vector<std::string>{mine.id});
}

TEST_F(SyncedDocsTest, OverlayBodyIsSavedUnderItsOwnIdWithAFreshToken) {
  Overlay web;
  web.id = "from-web";
  web.name = " Web ";
  web.width = 1280;
  web.height = 720;
  run(sync_->apply_synced_doc("overlay", "another-id", json::to_value(web)));
  auto saved = store::get_overlay(*engine().db(), "from-web");
  ASSERT_TRUE(saved) << saved.error().text();
  EXPECT_EQ(saved->name, "Web");
  EXPECT_EQ(saved->token.size(), 32u);
  EXPECT_FALSE(store::get_overlay(*engine().db(), "another-id"));

  // A body that isn't an overlay is skipped without a word.
  log::LogCapture logs(log::Level::warn);
  run(sync_->apply_synced_doc("overlay", "x", json::Value(json::Object{{"id", json::Value("x")}})));
  EXPECT_TRUE(logs.records().empty());
  EXPECT_EQ(neighbours_->pushed, std::vector<std::string>{"from-web"});
}

TEST_F(SyncedDocsTest, DeletionsAndTheirFailures) {
  const Overlay mine = stored_overlay("Gone soon");
  log::LogCapture logs(log::Level::warn);
  run(sync_->apply_synced_doc("overlay", mine.id, std::nullopt));
  EXPECT_FALSE(store::get_overlay(*engine().db(), mine.id));
  EXPECT_TRUE(logs.records().empty());

  run(sync_->apply_synced_doc("overlay", "never-had", std::nullopt));
  auto failures = logs.with_message("couldn't apply a synced document");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].field("kind"), "overlay");
  EXPECT_NE(failures[0].field("error").value_or("").find("overlay"), std::string::npos);

  ASSERT_TRUE(store::insert_design(*engine().db(), user_theme("mine", "Mine")));
  run(sync_->apply_synced_doc("design", "mine", std::nullopt));
  EXPECT_FALSE(store::load_design(*engine().db(), "mine"));
  EXPECT_EQ(neighbours_->design_reloads, 1);
  // Kinds nobody knows are ignored altogether.
  run(sync_->apply_synced_doc("widget", "w", std::nullopt));
  EXPECT_EQ(logs.with_message("couldn't apply a synced document").size(), 1u);
}

TEST_F(SyncedDocsTest, AlertRuleChangesReloadTheCachedRules) {
  auto& db = *engine().db();
  auto rules = store::alert_rules(db);
  ASSERT_TRUE(rules);
  ASSERT_GE(rules->size(), 2u);
  const std::string gone = rules->front().id;

  run(sync_->apply_synced_doc("alert_rule", gone, std::nullopt));
  auto cached = engine().read_pipeline_state()->bot.alert_rules;
  EXPECT_EQ(cached.size(), rules->size() - 1);
  for (const auto& r : cached) EXPECT_NE(r.id, gone);

  alerts::AlertRule web = rules->back();
  web.name = "Renamed on the web";
  run(sync_->apply_synced_doc("alert_rule", web.id, json::to_value(web)));
  cached = engine().read_pipeline_state()->bot.alert_rules;
  ASSERT_FALSE(cached.empty());
  EXPECT_EQ(cached.back().name, "Renamed on the web") << "an existing rule keeps its place";
}

TEST_F(SyncedDocsTest, DesignsFromTheWeb) {
  auto& db = *engine().db();
  run(sync_->apply_synced_doc("design", "ignored", design_sync_value(user_theme("new-one", "New"))));
  auto inserted = store::load_design(db, "new-one");
  ASSERT_TRUE(inserted) << inserted.error().text();
  EXPECT_EQ(inserted->created_at, 10) << "a new design keeps its own times";

  run(sync_->apply_synced_doc("design", "new-one", design_sync_value(user_theme("new-one", "Renamed"))));
  EXPECT_EQ(store::load_design(db, "new-one")->name, "Renamed");

  Design built_in = user_theme("builtin.neon", "Neon");
  built_in.built_in = true;
  Design branded = user_theme("branded", "Branded");
  branded.branded = true;
  log::LogCapture logs(log::Level::warn);
  for (const auto& d : {built_in, branded}) run(sync_->apply_synced_doc("design", d.id, design_sync_value(d)));
  EXPECT_FALSE(store::load_design(db, "builtin.neon"));
  EXPECT_FALSE(store::load_design(db, "branded"));
  EXPECT_TRUE(logs.records().empty());
  EXPECT_EQ(neighbours_->design_reloads, 4) << "the active design is refreshed after every design change";
}

TEST_F(SyncedDocsTest, SettingsDocumentSetsOnlyDesignsThisPcCanShow) {
  auto& db = *engine().db();
  ASSERT_TRUE(store::insert_design(db, user_theme("mine", "Mine")));
  struct Case {
    const char* body;
    std::optional<std::string> before;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {R"({"active_alert_design":"builtin.neon","test_alerts":false})", std::nullopt, "builtin.neon"},
      {R"({"active_alert_design":"mine"})", std::nullopt, "mine"},
      {R"({"active_alert_design":"not-here"})", "mine", "mine"},
      {R"({"active_alert_design":null})", "mine", std::nullopt},
      {R"({"active_alert_design":5})", "mine", std::nullopt},
      {R"([])", "mine", std::nullopt},
  };
  int reloads = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_TRUE(store::set_alert_design(db, c.before));
    run(sync_->apply_synced_doc("settings", "whatever", json::parse(c.body).value()));
    EXPECT_EQ(store::alert_design(db).value(), c.after);
    EXPECT_EQ(neighbours_->design_reloads, ++reloads);
  }
  EXPECT_TRUE(engine().settings().test_alerts) << "test_alerts is not taken from the web";
}

TEST_F(SyncedDocsTest, DesignConflictKeepsADuplicateUnderTheCopyName) {
  const std::string name(58, 'd');
  Design mine = user_theme("mine", name);
  ASSERT_TRUE(store::insert_design(*engine().db(), mine));
  cloud::SyncState state;
  run(sync_->handle_sync_conflict("design", design_sync_value(mine), state));

  ASSERT_EQ(state.notes.size(), 1u);
  const std::string copy_name = name + " (";
  EXPECT_EQ(state.notes[0],
            "The web\u2019s design change replaced this PC\u2019s. Yours is kept as \u201c" + copy_name + "\u201d.");
  auto all = store::list_designs(*engine().db());
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  const Design& copy = all->front().id == "mine" ? all->back() : all->front();
  EXPECT_EQ(copy.name, copy_name);
  EXPECT_EQ(copy.id.size(), 26u);
  EXPECT_EQ(copy.origin.type, designs::OriginType::Duplicate);
  EXPECT_EQ(copy.origin.from, name);
  EXPECT_FALSE(copy.origin.source);
  EXPECT_EQ(copy.created_at, clock_.now_ms());
  EXPECT_EQ(notices().size(), 1u);
}

TEST_F(SyncedDocsTest, AlertRuleConflictNamesTheRule) {
  struct Case {
    json::Value content;
    std::string text;
  };
  const Case cases[] = {
      {json::Value(json::Object{{"name", json::Value("Big tips")}}),
       "The web\u2019s Big tips rule replaced your change on this PC."},
      {json::Value(json::Object{}), "The web\u2019s an alert rule replaced your change on this PC."},
      {json::Value(json::Object{{"name", json::Value(3)}}), "The web\u2019s an alert rule replaced your change on this PC."},
      {json::Value(json::Object{{"name", json::Value("")}}), "The web\u2019s  rule replaced your change on this PC."},
  };
  for (const auto& c : cases) {
    cloud::SyncState state;
    run(sync_->handle_sync_conflict("alert_rule", c.content, state));
    EXPECT_EQ(state.notes, std::vector<std::string>{c.text});
  }
  EXPECT_EQ(notices().size(), 4u);
}

TEST_F(SyncedDocsTest, NothingIsKeptOrNotedWithoutACopyToKeep) {
  const Overlay mine = stored_overlay("Stream");
  cloud::SyncState state;
  run(sync_->handle_sync_conflict("settings", json::parse(R"({"active_alert_design":null})").value(), state));
  run(sync_->handle_sync_conflict("overlay", std::nullopt, state));
  run(sync_->handle_sync_conflict("overlay", json::Value("not an overlay"), state));
  // A copy the store refuses is given up quietly.
  json::Value bad = overlay_sync_value(mine);
  (*bad.as_object())["width"] = json::Value(0);
  run(sync_->handle_sync_conflict("overlay", bad, state));
  EXPECT_TRUE(state.notes.empty());
  EXPECT_TRUE(notices().empty());
  EXPECT_TRUE(overlays_named("Stream (this PC)").empty());
}

TEST_F(SyncedDocsTest, NotesKeepTheNewestTen) {
  cloud::SyncState state;
  for (int i = 0; i < 10; ++i) state.notes.push_back("old " + std::to_string(i));
  run(sync_->handle_sync_conflict("alert_rule", json::Value(json::Object{{"name", json::Value("New")}}), state));
  ASSERT_EQ(state.notes.size(), 10u);
  EXPECT_EQ(state.notes.front(), "The web\u2019s New rule replaced your change on this PC.");
  EXPECT_EQ(state.notes.back(), "old 8");
}

}  // namespace
}  // namespace qv::engine::test
