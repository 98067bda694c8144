// The show's start checks, the start and end take-overs, the guards (stale ones do
// nothing) and the countdown view.
#include "qv/engine/state/show_state.hpp"

#include <gtest/gtest.h>

#include <string>

#include "qv/json/write.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kAlreadyRunning = "A show is already running. End it first, or cancel the countdown.";
constexpr std::string_view kEnding = "The show is ending. Wait a moment and try again.";

EngineError conflict(std::string_view m) { return EngineError::Conflict{std::string(m)}; }

void put(ShowCell& cell, ShowStage stage, bool ending = false, bool stop_pending = false) {
  cell.with([&](ShowState& s) {
    s.stage = stage;
    s.ending = ending;
    s.stop_pending = stop_pending;
  });
}

TEST(ShowState, StartBlockers) {
  struct Case {
    const char* name;
    ShowStage stage;
    bool ending;
    bool stop_pending;
    std::optional<std::string_view> refusal;
  } cases[] = {
      {"idle", ShowStage::Idle, false, false, std::nullopt},
      {"starting", ShowStage::Starting, false, false, kAlreadyRunning},
      {"ready", ShowStage::Ready, false, false, kAlreadyRunning},
      {"countdown", ShowStage::Countdown, false, false, kAlreadyRunning},
      {"live", ShowStage::Live, false, false, kAlreadyRunning},
      {"ending steps run", ShowStage::Ended, true, false, kEnding},
      {"ended", ShowStage::Ended, false, false, std::nullopt},
      {"ended, delayed stop waits", ShowStage::Ended, false, true, std::nullopt},
  };
  for (const auto& c : cases) {
    ShowCell cell;
    put(cell, c.stage, c.ending, c.stop_pending);
    const auto before = cell.with([](ShowState& s) { return s.generation; });
    auto blocker = cell.check_can_start();
    auto taken = cell.take_for_start(true);
    if (c.refusal) {
      ASSERT_TRUE(blocker.has_value()) << c.name;
      EXPECT_EQ(*blocker, conflict(*c.refusal)) << c.name;
      ASSERT_FALSE(taken.has_value()) << c.name;
      EXPECT_EQ(taken.error(), conflict(*c.refusal)) << c.name;
      // A refused start changes nothing.
      cell.with([&](ShowState& s) {
        EXPECT_EQ(s.stage, c.stage) << c.name;
        EXPECT_EQ(s.generation, before) << c.name;
        EXPECT_FALSE(s.run_streams) << c.name;
      });
    } else {
      EXPECT_FALSE(blocker.has_value()) << c.name;
      ASSERT_TRUE(taken.has_value()) << c.name;
      EXPECT_EQ(*taken, before + 1) << c.name;
      cell.with([&](ShowState& s) {
        EXPECT_EQ(s.stage, ShowStage::Starting) << c.name;
        EXPECT_TRUE(s.run_streams) << c.name;
        EXPECT_FALSE(s.stop_pending) << c.name;
      });
    }
  }
}

TEST(ShowState, StartAbortsTheDelayedStop) {
  ShowCell cell;
  int aborted = 0;
  cell.with([&](ShowState& s) {
    s.stage = ShowStage::Ended;
    s.stop_pending = true;
    s.going_live = 4;
    s.countdown_started = std::chrono::steady_clock::now();
    s.task = [&] {
      ++aborted;
      // Aborting happens outside the lock, after the take-over.
      EXPECT_EQ(cell.check_can_start(), std::optional<EngineError>(conflict(kAlreadyRunning)));
    };
  });
  ASSERT_TRUE(cell.take_for_start(false).has_value());
  EXPECT_EQ(aborted, 1);
  cell.with([](ShowState& s) {
    EXPECT_FALSE(s.task);
    EXPECT_FALSE(s.stop_pending);
    EXPECT_FALSE(s.going_live.has_value());
    EXPECT_FALSE(s.countdown_started.has_value());
  });
}

TEST(ShowState, StartGuard) {
  struct Case {
    const char* name;
    bool disarm;
    std::optional<ShowStage> moved_on;  // where the start got to before the guard dropped
    bool superseded;
    ShowStage after;
  } cases[] = {
      {"dropped during pre-flight", false, std::nullopt, false, ShowStage::Idle},
      {"dropped after reaching countdown", false, ShowStage::Countdown, false, ShowStage::Countdown},
      {"disarmed", true, std::nullopt, false, ShowStage::Starting},
      {"stale after a newer start", false, std::nullopt, true, ShowStage::Starting},
  };
  for (const auto& c : cases) {
    ShowCell cell;
    {
      auto generation = cell.take_for_start(true);
      ASSERT_TRUE(generation.has_value()) << c.name;
      ShowStartGuard guard(cell, *generation);
      EXPECT_TRUE(cell.is_current_run(*generation)) << c.name;
      if (c.moved_on) put(cell, *c.moved_on);
      if (c.superseded) {
        put(cell, ShowStage::Idle);
        ASSERT_TRUE(cell.take_for_start(true).has_value()) << c.name;
        EXPECT_FALSE(cell.is_current_run(*generation)) << c.name;
      }
      if (c.disarm) guard.disarm();
    }
    cell.with([&](ShowState& s) {
      EXPECT_EQ(s.stage, c.after) << c.name;
      EXPECT_EQ(s.run_streams, c.after != ShowStage::Idle) << c.name;
    });
  }
}

TEST(ShowState, EndGuardAndRepeatedEnd) {
  struct Case {
    const char* name;
    bool stop_pending;
    bool disarm;
    ShowStage after;
    bool ending_after;
  } cases[] = {
      {"dropped mid-end", false, false, ShowStage::Idle, false},
      {"dropped with a delayed stop waiting", true, false, ShowStage::Ended, false},
      {"disarmed", false, true, ShowStage::Ended, true},
  };
  for (const auto& c : cases) {
    ShowCell cell;
    put(cell, ShowStage::Live);
    {
      auto generation = cell.take_for_end();
      ASSERT_TRUE(generation.has_value()) << c.name;
      ShowEndGuard guard(cell, *generation);
      auto again = cell.take_for_end();
      ASSERT_FALSE(again.has_value()) << c.name;
      EXPECT_EQ(again.error(), conflict("The show is already ending.")) << c.name;
      EXPECT_EQ(cell.check_can_start(), std::optional<EngineError>(conflict(kEnding))) << c.name;
      if (c.stop_pending) cell.with([](ShowState& s) { s.stop_pending = true; });
      if (c.disarm) guard.disarm();
    }
    cell.with([&](ShowState& s) {
      EXPECT_EQ(s.stage, c.after) << c.name;
      EXPECT_EQ(s.ending, c.ending_after) << c.name;
    });
  }
}

TEST(ShowState, CountdownView) {
  show::ShowRun counting;
  counting.countdown_ends_at = 1'700'000'010'000;
  show::ShowRun cancelled = counting;
  cancelled.countdown_ends_at.reset();
  struct Case {
    std::optional<show::ShowRun> run;
    std::string text;
  } cases[] = {
      {std::nullopt, R"({"countdown_ends_at":null})"},
      {counting, R"({"countdown_ends_at":1700000010000})"},
      {cancelled, R"({"countdown_ends_at":null})"},
  };
  for (const auto& c : cases) {
    ShowCell cell;
    cell.with([&](ShowState& s) { s.run = c.run; });
    EXPECT_EQ(json::write_compact(show_countdown_view(cell.run())), c.text);
  }
}

}  // namespace
}  // namespace qv::engine
