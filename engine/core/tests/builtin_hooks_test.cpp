#include <gtest/gtest.h>

#include <memory>

#include "engine_test_support.hpp"
#include "qv/engine/builtin_hooks.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/db.hpp"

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
