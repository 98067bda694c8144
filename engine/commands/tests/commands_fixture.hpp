#pragma once
// A test engine on a fresh data folder with a running runtime, scripted random draws and
// a fixed clock for the built-in commands, and helpers that seed viewers, points,
// follows and watch time in its store.
#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qv/connector/testkit/fake_connector.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/commands/builtin_commands.hpp"
#include "engine_test_support.hpp"
#include "qv/engine/engine.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/events/markers.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::engine::test {

inline constexpr std::int64_t kNow = 1'750'000'000'000;  // the commands' fixed clock

class CommandsTest : public EngineTest {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(make_engine());
    tools_.random = [draws = draws_] {
      if (draws->empty()) return std::uint64_t{0};
      const std::uint64_t next = draws->front();
      draws->pop_front();
      return next;
    };
    tools_.now = [clock = clock_] { return *clock; };
    modules_.roulette.enabled = true;
    modules_.duel.enabled = true;
  }

  // The next random draws, in order; 0 once they run out.
  void draws(std::vector<std::uint64_t> values) { draws_->assign(values.begin(), values.end()); }

  std::shared_ptr<testkit::FakeConnector> connect(Platform platform = Platform::Twitch) {
    auto fake = std::make_shared<testkit::FakeConnector>(platform);
    engine_->set_connector(fake);
    return fake;
  }

  static Actor viewer(std::string id, std::string display_name, RoleFlags roles = 0) {
    Actor a;
    a.platform = Platform::Twitch;
    if (!id.empty()) a.id = id;
    a.login = ascii_lower(display_name);
    a.display_name = std::move(display_name);
    a.roles = roles;
    return a;
  }

  // Stores the viewer as seen in chat, with that balance.
  void seen(const Actor& actor, std::int64_t points = 0) {
    ASSERT_TRUE(store::touch_viewer(*engine_->db(), actor, true));
    if (points > 0) {
      auto changed = store::change_points(*engine_->db(), actor.platform, *actor.id, points, false);
      ASSERT_TRUE(changed && changed->outcome == store::PointsOutcome::Applied);
    }
  }

  std::int64_t balance(const Actor& actor) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::int64_t {
      auto viewer = store::viewer_id_of(c, actor.platform, *actor.id);
      if (!viewer || !*viewer) return -1;
      return store::points_or_zero(c, **viewer).value_or(-1);
    });
  }

  void followed(const Actor& actor, std::int64_t at) {
    Event e;
    e.id = "follow-" + *actor.id;
    e.platform = actor.platform;
    e.source_id = e.id;
    e.occurred_at = at;
    e.received_at = at;
    e.kind = kinds::Follow{actor};
    ASSERT_TRUE(store::insert_event(*engine_->db(), e));
  }

  void live_since(std::optional<std::int64_t> started_at) {
    auto state = engine_->write_pipeline_state();
    state->live[Platform::Twitch] = started_at.has_value();
    state->session.started_at = started_at;
  }

  std::optional<std::string> ask(const Actor& speaker, chat::BuiltinCommand command, std::vector<std::string> args = {},
                                 bool privileged = false) {
    std::string rest;
    for (const auto& a : args) rest += (rest.empty() ? "" : " ") + a;
    Event message;
    message.platform = speaker.platform;
    BuiltinRequest request{command, std::move(args), rest, privileged};
    return run(answer_builtin_command(*engine_, message, speaker, modules_, request, tools_));
  }

  std::unique_ptr<Engine> engine_;
  std::shared_ptr<std::deque<std::uint64_t>> draws_ = std::make_shared<std::deque<std::uint64_t>>();
  std::shared_ptr<std::int64_t> clock_ = std::make_shared<std::int64_t>(kNow);
  BuiltinTools tools_;
  bot::ModulesConfig modules_;
};

}  // namespace qv::engine::test
