// The settings gate (first failing field, exact messages) and the update install gate
// (order of the checks and each refusal's status and code).
#include "qv/engine/state/app_settings_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qv/errors/api_error.hpp"

namespace qv::engine {
namespace {

using settings::EngineSettings;

EngineSettings valid() {
  EngineSettings s;
  s.currency = "USD";
  s.language = "en";
  return s;
}

TEST(AppSettingsCheck, FirstFailingFieldWins) {
  const std::string themes =
      "theme: use one of system, dark, light, graphite, slate, moonlight, forest, ember, obsidian, "
      "daylight, mist, linen, contrast.";
  struct Case {
    const char* name;
    std::function<void(EngineSettings&)> change;
    std::string message;  // empty: accepted
  } cases[] = {
      {"defaults", [](EngineSettings&) {}, ""},
      {"1 day", [](EngineSettings& s) { s.keep_chat_days = 1; }, ""},
      {"3650 days", [](EngineSettings& s) { s.keep_chat_days = 3650; }, ""},
      {"0 days", [](EngineSettings& s) { s.keep_chat_days = 0; }, "keep_chat_days: keep chat for 1 to 3650 days."},
      {"3651 days", [](EngineSettings& s) { s.keep_chat_days = 3651; },
       "keep_chat_days: keep chat for 1 to 3650 days."},
      {"capital theme", [](EngineSettings& s) { s.theme = "Dark"; }, themes},
      {"theme before currency",
       [](EngineSettings& s) {
         s.theme = "neon";
         s.currency = "usd";
       },
       themes},
      {"motion", [](EngineSettings& s) { s.reduced_motion = "yes"; }, "reduced_motion: use one of system, on, off."},
      {"privacy", [](EngineSettings& s) { s.youtube_privacy = ""; },
       "youtube_privacy: use one of public, unlisted, private."},
      {"crash reports", [](EngineSettings& s) { s.crash_reports = "Ask"; },
       "crash_reports: use one of ask, always, never."},
      {"small currency", [](EngineSettings& s) { s.currency = "inr"; },
       "currency: a three-letter code like INR or USD."},
      {"four-letter currency", [](EngineSettings& s) { s.currency = "USDT"; },
       "currency: a three-letter code like INR or USD."},
      {"one-letter language", [](EngineSettings& s) { s.language = "e"; },
       "language: a language tag like en or hi-IN."},
      {"36-byte language", [](EngineSettings& s) { s.language = std::string(36, 'a'); },
       "language: a language tag like en or hi-IN."},
      {"35-byte language", [](EngineSettings& s) { s.language = std::string(35, 'a'); }, ""},
      {"underscore language", [](EngineSettings& s) { s.language = "hi_IN"; },
       "language: a language tag like en or hi-IN."},
      {"region tag", [](EngineSettings& s) { s.language = "hi-IN"; }, ""},
  };
  for (const auto& c : cases) {
    EngineSettings s = valid();
    c.change(s);
    auto r = check_app_settings(s);
    if (c.message.empty()) {
      EXPECT_TRUE(r.has_value()) << c.name << ": " << (r ? "" : r.error());
    } else {
      ASSERT_FALSE(r.has_value()) << c.name;
      EXPECT_EQ(r.error(), c.message) << c.name;
    }
  }
}

struct Answer {
  std::uint16_t status;
  std::string_view code;
  std::string message;
};

Answer answer_of(const EngineError& e) {
  const ApiError api = ApiError::from_engine_error(e);
  return {api.status, api.code, api.message};
}

TEST(UpdateInstallGate, RefusalsInOrder) {
  const std::optional<std::string> pending = "2.4.0";
  struct Case {
    const char* name;
    std::optional<std::string> pending;
    UpdateGate gate;
    std::uint8_t blocker;
    std::uint16_t status;  // 0: installs
    std::string_view code;
    std::string_view message;
  } cases[] = {
      {"nothing pending",
       std::nullopt,
       {false, 0, true, false},
       kNothingBlocks,
       404,
       "no_update",
       "There's no update to install. You're on the newest version."},
      {"installs", pending, {false, 0, true, false}, kNothingBlocks, 0, "", ""},
      {"unknown blocker installs", pending, {false, 0, true, false}, 7, 0, "", ""},
      {"downloading",
       pending,
       {false, 1, true, false},
       kNothingBlocks,
       409,
       "update_busy",
       "The update is already downloading."},
      {"still downloading",
       pending,
       {false, 2, true, false},
       kBlockedLive,
       409,
       "update_busy",
       "The update is already downloading."},
      {"ready while live",
       pending,
       {false, 3, true, false},
       kBlockedLive,
       409,
       "restart_needed",
       "The update is already downloaded and ready."},
      {"live",
       pending,
       {false, 0, true, false},
       kBlockedLive,
       409,
       "live",
       "You're live, so the update waits until the stream ends."},
      {"recording",
       pending,
       {false, 0, true, false},
       kBlockedRecording,
       409,
       "live",
       "You're recording, so the update waits until the recording stops."},
      {"replay buffer",
       pending,
       {false, 0, true, false},
       kBlockedReplayBuffer,
       409,
       "live",
       "The replay buffer is on, so the update waits until it stops."},
      {"store copy while live",
       pending,
       {false, 0, false, true},
       kBlockedLive,
       409,
       "store_updates",
       "The Microsoft Store keeps this copy of Quorvel up to date."},
      {"no updater",
       pending,
       {false, 3, false, false},
       kNothingBlocks,
       409,
       "no_updater",
       "This copy of Quorvel can't update itself."},
  };
  for (const auto& c : cases) {
    auto r = check_update_install(c.pending, c.gate, c.blocker);
    if (c.status == 0) {
      ASSERT_TRUE(r.has_value()) << c.name;
      EXPECT_EQ(*r, *c.pending) << c.name;
      continue;
    }
    ASSERT_FALSE(r.has_value()) << c.name;
    const Answer a = answer_of(r.error());
    EXPECT_EQ(a.status, c.status) << c.name;
    EXPECT_EQ(a.code, c.code) << c.name;
    EXPECT_EQ(a.message, c.message) << c.name;
  }
}

TEST(UpdateInstallGate, HintsNameTheWayOut) {
  const std::optional<std::string> pending = "2.4.0";
  auto live = check_update_install(pending, {false, 0, true, false}, kBlockedLive);
  ASSERT_FALSE(live.has_value());
  EXPECT_EQ(ApiError::from_engine_error(live.error()).hint,
            "Update after your stream, or turn off Never update while I'm live in Settings \u203A Updates.");
  auto none = check_update_install(std::optional<std::string>{}, {}, kNothingBlocks);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(ApiError::from_engine_error(none.error()).hint,
            "Quorvel checks for updates every few hours on its own, or press Check for updates.");
  auto self = check_update_install(pending, {false, 0, false, false}, kNothingBlocks);
  ASSERT_FALSE(self.has_value());
  const std::string hint = ApiError::from_engine_error(self.error()).hint.value_or("");
  EXPECT_TRUE(hint.starts_with("Download the newest version from https://")) << hint;
  EXPECT_TRUE(hint.ends_with(" and install it over this one.")) << hint;
}

}  // namespace
}  // namespace qv::engine
