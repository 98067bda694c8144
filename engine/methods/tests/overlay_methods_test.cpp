#include "qv/engine/methods/overlay_methods.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designs_fixture.hpp"
#include "qv/engine/methods/overlay_rules.hpp"

namespace qv::engine::test {
namespace {

using designs::DesignRef;
using designs::Overlay;
using designs::WidgetKind;

struct SeenFrame {
  std::string type;
  std::string target;  // the overlay id, or "" for another audience
  json::Value data;
  std::uint64_t seq = 0;
};

class OverlayMethodsTest : public DesignsTest {
 protected:
  void SetUp() override {
    DesignsTest::SetUp();
    frames_.emplace(engine_->subscribe());
  }

  std::vector<SeenFrame> frames() {
    std::vector<SeenFrame> out;
    while (auto r = frames_->try_recv()) {
      const LiveFrame& f = **r;
      auto parsed = json::parse(*f.text).value();
      const auto* overlay = std::get_if<target::Overlay>(&f.target);
      out.push_back({*parsed.find("type")->as_string(), overlay ? overlay->id : "", *parsed.find("data"), f.seq});
    }
    return out;
  }

  std::optional<FrameHub::FrameReceiver> frames_;
};

TEST_F(OverlayMethodsTest, TokensResolveOnlyWhenWellFormedAndExact) {
  const Overlay o = create_overlay("Main", {});
  std::string upper = o.token;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(upper, o.token);

  struct Case {
    std::string token;
    bool found;
  };
  const std::vector<Case> cases = {
      {o.token, true},
      {upper, false},  // passes the shape check, matches nothing
      {o.token.substr(0, 31), false},
      {o.token + "0", false},
      {"g" + o.token.substr(1), false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto found = run(overlays_->overlay_by_token(c.token));
    ASSERT_TRUE(found) << c.token << ": " << found.error().text();
    EXPECT_EQ(found->has_value(), c.found) << c.token;
    if (c.found) {
      EXPECT_EQ((*found)->id, o.id);
    }
  }

  auto missing = run(overlays_->load_overlay("nope"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), EngineError(StoreError(StoreError::NotFound{"overlay"})));
}

TEST_F(OverlayMethodsTest, OnlyAnUnchangedLayoutKeepsFollowing) {
  const std::vector<designs::Widget> layout = {widget("a", WidgetKind::Alerts), widget("c", WidgetKind::Chat)};
  struct Case {
    std::string name;
    bool stored_follows;
    std::function<void(Overlay&)> edit;
    bool follows;
  };
  const std::vector<Case> cases = {
      {"rename only", true, [](Overlay& o) { o.name = "Renamed"; }, true},
      {"moved one pixel", true, [](Overlay& o) { o.widgets[1].x += 1; }, false},
      {"canvas size", true, [](Overlay& o) { o.width = 1280; }, false},
      {"widget settings", true, [](Overlay& o) { o.widgets[0].config = js(R"({"x":1})"); }, false},
      {"hidden", true, [](Overlay& o) { o.widgets[0].hidden = true; }, false},
      {"other design", true, [](Overlay& o) { o.design->id = "d2"; }, false},
      {"asks to follow", false, [](Overlay& o) { o.design->follows = true; }, false},
  };
  for (const auto& c : cases) {
    const Overlay stored = create_overlay(c.name, layout, DesignRef{"d1", "main", false, c.stored_follows});
    Overlay edited = stored;
    c.edit(edited);
    auto saved = run(overlays_->update_overlay(edited));
    ASSERT_TRUE(saved) << c.name << ": " << saved.error().text();
    ASSERT_TRUE(saved->design);
    EXPECT_EQ(saved->design->follows, c.follows) << c.name;
    EXPECT_EQ(stored_overlay(stored.id).design->follows, c.follows) << c.name;
    EXPECT_EQ(saved->url, "http://127.0.0.1:47820/o/" + stored.token + "/");
  }
}

TEST_F(OverlayMethodsTest, RefusalsStoreAndSendNothing) {
  catalog_->replace({design("builtin.neon", "Neon", designs::AlertContent{}, true)});
  const Overlay branded =
      create_overlay("Branded", {brand_layer("mark")}, DesignRef{"builtin.neon", "main", true, true});
  const Overlay plain = create_overlay("Plain", {brand_layer("mark")}, DesignRef{"mine", "main", false, true});
  const Overlay loose = create_overlay("Loose", {});
  frames();

  const std::string name61(61, 'n');
  std::vector<designs::Widget> crowd;
  for (int i = 0; i < 41; ++i) crowd.push_back(widget("w" + std::to_string(i), WidgetKind::Chat));
  const EngineError branding =
      ApiError::new_(409, "branding", "This overlay uses a built-in design, which keeps its small Quorvel mark.",
                     "Duplicate the design in the gallery to make an unbranded copy, then use that.");

  struct Case {
    std::string name;
    Overlay base;
    std::function<void(Overlay&)> edit;
    EngineError error;
  };
  const std::vector<Case> cases = {
      {"long name", loose, [&](Overlay& o) { o.name = name61; },
       EngineError::Invalid{"the name can't be empty or longer than 60 characters"}},
      {"41 widgets", loose, [&](Overlay& o) { o.widgets = crowd; },
       EngineError::Invalid{"an overlay can hold at most 40 widgets"}},
      {"gone", loose, [](Overlay& o) { o.id = "gone"; }, StoreError(StoreError::NotFound{"overlay"})},
      {"hide the mark", branded, [](Overlay& o) { o.widgets[0].hidden = true; }, branding},
      {"drop the mark", branded, [](Overlay& o) { o.widgets.clear(); }, branding},
      {"unmarked built-in look", loose,
       [](Overlay& o) { o.widgets = {widget("a", WidgetKind::Alerts, R"({"design_id":"builtin.neon"})")}; }, branding},
  };
  for (const auto& c : cases) {
    Overlay edited = c.base;
    c.edit(edited);
    auto saved = run(overlays_->update_overlay(edited));
    ASSERT_FALSE(saved) << c.name;
    EXPECT_EQ(saved.error(), c.error) << c.name;
    if (c.base.id == edited.id) {
      EXPECT_EQ(stored_overlay(c.base.id), c.base) << c.name;
    }
  }
  EXPECT_TRUE(frames().empty());
  EXPECT_TRUE(pages_->pushed().empty());

  // The same edits are saved where the mark isn't owed.
  Overlay unbranded = plain;
  unbranded.widgets[0].hidden = true;
  EXPECT_TRUE(run(overlays_->update_overlay(unbranded)));
  Overlay marked = loose;
  marked.widgets = {widget("a", WidgetKind::Alerts, R"({"design_id":"builtin.neon","branded":true})")};
  EXPECT_TRUE(run(overlays_->update_overlay(marked)));
}

TEST_F(OverlayMethodsTest, ASaveTellsThePagesOnceAndLabelsOnce) {
  const Overlay labelled = create_overlay("Labels", {label("l1"), label("l2")});
  const Overlay plain = create_overlay("Plain", {widget("c", WidgetKind::Chat)});
  frames();

  ASSERT_TRUE(run(overlays_->update_overlay(labelled)));
  auto seen = frames();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, "config");
  EXPECT_EQ(seen[1].type, "state");
  EXPECT_EQ(seen[1].target, labelled.id);
  EXPECT_GT(seen[1].seq, seen[0].seq);
  EXPECT_EQ(seen[1].data, js(R"({"label_trains":[],"labels":["latest"]})"));

  ASSERT_TRUE(run(overlays_->update_overlay(plain)));
  seen = frames();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, "config");
  ASSERT_EQ(pages_->pushed().size(), 2u);
  EXPECT_EQ(pages_->pushed()[1], stored_overlay(plain.id));
}

TEST_F(OverlayMethodsTest, FollowingRebuildsFromTheScene) {
  const Overlay old =
      create_overlay("Kept name", {widget("c", WidgetKind::Chat)}, DesignRef{"other", "x", false, false});
  const auto layers =
      std::vector<designs::Widget>{brand_layer("b1"), widget("a", WidgetKind::Alerts), brand_layer("b2", true)};
  const auto sc = scene("starting", 1280, 720, layers);

  struct Case {
    bool branded;
    std::vector<std::string> widgets;
  };
  for (const auto& c : std::vector<Case>{{false, {"a"}}, {true, {"b1", "a", "b2"}}}) {
    auto d = design("d1", "Design", sc, c.branded);
    auto view = run(overlays_->follow_design(old.id, "ignored", d, sc));
    ASSERT_TRUE(view) << view.error().text();
    const Overlay stored = stored_overlay(old.id);
    std::vector<std::string> ids;
    for (const auto& w : stored.widgets) ids.push_back(w.id);
    EXPECT_EQ(ids, c.widgets);
    EXPECT_EQ(stored.name, "Kept name");
    EXPECT_EQ(stored.token, old.token);
    EXPECT_EQ(std::pair(stored.width, stored.height), std::pair(1280, 720));
    EXPECT_EQ(stored.design, (DesignRef{"d1", "starting", c.branded, true}));
    EXPECT_EQ(view->id, old.id);
  }
  EXPECT_EQ(pages_->pushed().size(), 2u);

  std::vector<designs::Widget> crowd;
  for (int i = 0; i < 41; ++i) crowd.push_back(widget("w" + std::to_string(i), WidgetKind::Chat));
  const Overlay before = stored_overlay(old.id);
  auto refused = run(overlays_->follow_design(old.id, "", design("d1", "Design", sc), scene("big", 1920, 1080, crowd)));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError(StoreError(StoreError::Conflict{"an overlay can hold at most 40 widgets"})));
  EXPECT_EQ(stored_overlay(old.id), before);

  auto missing = run(overlays_->follow_design("gone", "", design("d1", "Design", sc), sc));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), EngineError(StoreError(StoreError::NotFound{"overlay"})));
  EXPECT_EQ(pages_->pushed().size(), 2u);
}

TEST_F(OverlayMethodsTest, NewOverlaysGetUniqueNames) {
  create_overlay("overlay", {});
  const std::string sixty(60, 's');
  create_overlay(sixty, {});
  const auto sc = scene("main", 1920, 1080, {widget("a", WidgetKind::Alerts)});
  const auto d = design("d1", "Design", sc);
  frames();

  struct Case {
    std::string requested;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"", "Overlay 2"},
      {"", "Overlay 3"},
      {"Fresh", "Fresh"},
      {sixty, std::string(58, 's') + " 2"},
      {sixty + "more", std::string(58, 's') + " 3"},
  };
  for (const auto& c : cases) {
    auto view = run(overlays_->follow_design(std::nullopt, c.requested, d, sc));
    ASSERT_TRUE(view) << view.error().text();
    EXPECT_EQ(view->name, c.name);
    EXPECT_EQ(view->design, (DesignRef{"d1", "main", false, true}));
    const Overlay stored = stored_overlay(view->id);
    EXPECT_EQ(stored.token.size(), 32u);
    EXPECT_NE(stored.id, "new");
  }
  EXPECT_TRUE(pages_->pushed().empty());
  EXPECT_TRUE(frames().empty());
}

TEST(OverlayNames, UniqueNameRule) {
  struct Case {
    std::vector<std::string> taken;
    std::string requested;
    std::string name;
  };
  const std::vector<Case> cases = {
      {{}, "", "Overlay"},
      {{"Overlay"}, "", "Overlay 2"},
      {{"ÉCRAN"}, "écran", "écran 2"},  // compared after Unicode lower-casing
      {{"A", "a 2", "A 3"}, "a", "a 4"},
      {{}, std::string(61, 'x'), std::string(60, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(unique_overlay_name(c.taken, c.requested), c.name) << c.requested;
}

}  // namespace
}  // namespace qv::engine::test
