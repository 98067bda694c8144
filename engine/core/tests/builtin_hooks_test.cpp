#include <gtest/gtest.h>

#include <memory>

#include "engine_test_support.hpp"
#include "qv/engine/builtin_hooks.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/json/read.hpp"
#include "qv/store/db.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {
namespace {

using test::EngineTest;

boost::asio::awaitable<void> idle(Engine) { co_return; }

TEST(BuiltinHooks, FillOnlyTheEmptySlots) {
  EngineHooks mine;
  mine.tasks.prune = idle;
  const EngineHooks hooks = with_builtin_hooks(std::move(mine));
  EXPECT_NE(hooks.tasks.prune.target<boost::asio::awaitable<void> (*)(Engine)>(), nullptr);
  EXPECT_TRUE(hooks.tasks.daily_backup);
  EXPECT_TRUE(hooks.tasks.giveaway);
  EXPECT_TRUE(hooks.restore_channel_totals);
  EXPECT_TRUE(hooks.hydrate_stream_labels);
  // Features that live outside the engine stay the caller's.
  EXPECT_FALSE(hooks.tasks.pipeline_intake);
  EXPECT_FALSE(hooks.tasks.alert_dispatcher);
}

class Builtin : public EngineTest {};

TEST_F(Builtin, StartUpPutsBackTheStoredTotalsAndReadsTheLabels) {
  {
    auto db = store::Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(db) << db.error().text();
    diagnostics::ChannelTotal total;
    total.value = 1234;
    total.updated_at = 1'700'000'000'000;
    ASSERT_TRUE(store::save_channel_total(**db, Platform::Twitch, store::TotalMetric::Followers, total));
  }
  auto made = run(Engine::create({}, dir_.path(), std::make_shared<MemorySecrets>(), with_builtin_hooks({})));
  ASSERT_TRUE(made) << made.error().text();
  track(*made);

  const auto got = made->state().channel_totals.get(TotalKey{Platform::Twitch, ChannelMetric::Followers});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->value, 1234U);
  std::lock_guard lock(made->state().stream_labels.mutex);
  EXPECT_TRUE(made->state().stream_labels.labels.hydrated);
}

TEST_F(Builtin, TheChosenAlertDesignIsActiveAfterStartUnlessItWasDeleted) {
  std::string kept_id;
  {
    auto db = store::Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(db) << db.error().text();
    designs::Design design;
    design.name = "Mine";
    design.schema = 2;
    design.id = "mine";
    designs::DesignVariation look;
    look.id = "v1";
    look.name = "Look";
    auto shown = json::read_text<looks::AlertLook>(
        R"({"frame":"plate","layout":"above","media":{"kind":"emblem"},"media_size":120,"title":"{name} followed",)"
        R"("font":{"family":"Inter","source":"bundled","size":48,"weight":800},)"
        R"("colors":{"text":"#fff","highlight":"#ff5aa5","plate":"#111","accent":"#ff5aa5","outline":"#000"},)"
        R"("plate":true,"shadow":"soft","anim":{"in":"pop","out":"fade","text":"wave","in_ms":400,"out_ms":300},)"
        R"("sound":{"builtin":"chime","volume":80},"duration_ms":5000})");
    ASSERT_TRUE(shown) << shown.error().text();
    look.look = *shown;
    designs::AlertContent content;
    content.events = designs::EventLooksMap{{designs::EventKey::Follow, designs::EventLooks{{look}}}};
    design.content = content;
    auto kept = store::insert_design(**db, design);
    ASSERT_TRUE(kept) << kept.error().text();
    kept_id = kept->id;
    ASSERT_TRUE(store::write_setting_json(**db, "alert_design", "\"" + kept_id + "\""));
  }
  auto made = run(Engine::create({}, dir_.path(), std::make_shared<MemorySecrets>(), with_builtin_hooks({})));
  ASSERT_TRUE(made) << made.error().text();
  track(*made);
  const auto active = made->read_pipeline_state()->active_alert_design;
  ASSERT_TRUE(active);
  EXPECT_EQ(active->id, kept_id);
  made->stop_tasks();
  run(made->tasks_idle());

  // A choice naming a design the store no longer has leaves none, without failing.
  {
    auto db = store::Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(store::write_setting_json(**db, "alert_design", "\"gone\""));
  }
  auto again = run(Engine::create({}, dir_.path(), std::make_shared<MemorySecrets>(), with_builtin_hooks({})));
  ASSERT_TRUE(again) << again.error().text();
  track(*again);
  EXPECT_FALSE(again->read_pipeline_state()->active_alert_design);
}

TEST_F(Builtin, GiveawayFramesGoToLiveClientsAndGiveawayWidgets) {
  Engine engine = make_engine();
  auto live = engine.subscribe_text();
  auto overlays = engine.subscribe();

  engine.publish_giveaway(std::nullopt);

  auto text = live.try_recv();
  ASSERT_TRUE(text);
  EXPECT_EQ(**text, R"({"data":{"giveaway":null},"type":"giveaway","v":1})");
  auto frame = overlays.try_recv();
  ASSERT_TRUE(frame);
  EXPECT_EQ((*frame)->target, FrameTarget(target::Widget{widget_kind::giveaway}));
  EXPECT_NE((*frame)->text->find(R"("data":{"giveaway":null})"), std::string::npos);
  EXPECT_NE((*frame)->text->find(R"("type":"state")"), std::string::npos);
}

}  // namespace
}  // namespace qv::engine
