// Safe Mode: the start records, every start-screen choice from each start, the locked
// refusal, and what runs when the user leaves.
#include "qv/engine/state/safe_mode.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::engine {
namespace {

enum class Start { Off, Crash, Flag, FlagAfterCrash };

SafeMode start_record(Start s) {
  switch (s) {
    case Start::Off:
      return SafeMode::at_start(false, false);
    case Start::Crash:
      return SafeMode::at_start(false, true);
    case Start::Flag:
      return SafeMode::at_start(true, false);
    case Start::FlagAfterCrash:
      return SafeMode::at_start(true, true);
  }
  return {};
}

constexpr std::string_view kCrash = "Quorvel closed unexpectedly last time.";
constexpr std::string_view kFlag = "Started in Safe Mode (--safe-mode).";

SafeModeView held(std::optional<std::string> reason, bool unclean, bool offer, bool pending) {
  return {std::move(reason), unclean, true, offer, pending, true, true, true};
}
const SafeModeView kOff{};

TEST(SafeMode, StartRecords) {
  struct Case {
    Start start;
    SafeModeView view;
    bool vst_hold;
  } cases[] = {
      {Start::Off, kOff, false},
      {Start::Crash, held(std::string(kCrash), true, true, true), true},
      {Start::Flag, held(std::string(kFlag), false, false, true), true},
      {Start::FlagAfterCrash, held(std::string(kFlag), true, false, true), true},
  };
  for (const auto& c : cases) {
    set_vst_hold(false);
    SafeModeCell cell;
    cell.begin(start_record(c.start));
    EXPECT_EQ(cell.view(), c.view) << static_cast<int>(c.start);
    EXPECT_EQ(vst_hold(), c.vst_hold) << static_cast<int>(c.start);
  }
}

TEST(SafeMode, ChoicesFromEachStart) {
  struct Case {
    const char* name;
    Start start;
    StartRequest request;
    SafeModeView after;
    StartChoice choice;
  } cases[] = {
      {"off, start normally", Start::Off, {false, true}, kOff, {true, true, false}},
      {"off, continue safe", Start::Off, {true, false}, held(std::nullopt, false, false, false), {true, false, false}},
      {"crash, confirm only",
       Start::Crash,
       {std::nullopt, true},
       {std::string(kCrash), true, true, false, false, true, true, true},
       {true, false, false}},
      {"crash, continue safe, blank canvas",
       Start::Crash,
       {true, false},
       held(std::string(kCrash), true, false, true),
       {false, false, false}},
      {"crash, continue safe, load collection",
       Start::Crash,
       {true, true},
       held(std::string(kCrash), true, false, false),
       {true, false, false}},
      // unclean_exit survives leaving Safe Mode.
      {"crash, start normally",
       Start::Crash,
       {false, false},
       {std::nullopt, true, false, false, false, false, false, false},
       {true, true, true}},
  };
  for (const auto& c : cases) {
    set_vst_hold(false);
    SafeModeCell cell;
    cell.begin(start_record(c.start));
    int left_calls = 0;
    int plugin_starts = 0;
    std::vector<std::string> order;
    cell.set_on_leave([&] {
      ++left_calls;
      order.push_back("leave");
      EXPECT_FALSE(vst_hold()) << "the hold is cleared before the callback";
    });
    auto choice = cell.choose_start_mode(c.request, [&] {
      ++plugin_starts;
      order.push_back("plugins");
      // The lock is free here: the plugin start reads the state itself.
      EXPECT_FALSE(cell.view().plugins_disabled);
    });
    ASSERT_TRUE(choice.has_value()) << c.name;
    EXPECT_EQ(*choice, c.choice) << c.name;
    EXPECT_EQ(cell.view(), c.after) << c.name;
    const int expected_calls = c.choice.left_safe_mode ? 1 : 0;
    EXPECT_EQ(left_calls, expected_calls) << c.name;
    EXPECT_EQ(plugin_starts, expected_calls) << c.name;
    if (c.choice.left_safe_mode) {
      EXPECT_EQ(order, (std::vector<std::string>{"leave", "plugins"})) << c.name;
    }
  }
}

TEST(SafeMode, StartNormallyAfterFlagIsRefusedAndChangesNothing) {
  for (Start s : {Start::Flag, Start::FlagAfterCrash}) {
    set_vst_hold(false);
    SafeModeCell cell;
    cell.begin(start_record(s));
    const SafeModeView before = cell.view();
    int calls = 0;
    cell.set_on_leave([&] { ++calls; });
    auto choice = cell.choose_start_mode({false, true}, [&] { ++calls; });
    ASSERT_FALSE(choice.has_value());
    EXPECT_EQ(choice.error(),
              EngineError(ApiError::new_(409, "safe_mode_locked", "Quorvel was started with --safe-mode.",
                                         "Restart Quorvel normally to turn plugins and auto-start back on.")));
    EXPECT_EQ(cell.view(), before);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(vst_hold());
  }
}

TEST(SafeMode, LeavingWithoutCallbackStillStartsPlugins) {
  set_vst_hold(false);
  SafeModeCell cell;
  cell.begin(start_record(Start::Crash));
  int plugin_starts = 0;
  auto choice = cell.choose_start_mode({false, false}, [&] { ++plugin_starts; });
  ASSERT_TRUE(choice.has_value());
  EXPECT_TRUE(choice->left_safe_mode);
  EXPECT_EQ(plugin_starts, 1);
  EXPECT_FALSE(vst_hold());
}

}  // namespace
}  // namespace qv::engine
