#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/errors/api_error.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/errors/tts_error.hpp"
#include "qv/json/parse.hpp"
#include "qv/log/capture.hpp"
#include "qv/result.hpp"

namespace {

using qv::ApiError;
using qv::ConnectorError;
using qv::EngineError;
using qv::StoreError;
using qv::TtsError;

// What an ApiError should hold, written out so a case reads as one line of a table.
struct Expected {
  std::uint16_t status;
  std::string_view code;
  std::string message;
  std::optional<std::string> hint;
  std::optional<std::uint64_t> retry_after = std::nullopt;
};

void expect_api(const ApiError& got, const Expected& want, const std::string& label) {
  SCOPED_TRACE(label);
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.message, want.message);
  EXPECT_EQ(got.hint, want.hint);
  EXPECT_EQ(got.retry_after, want.retry_after);
}

const std::string kReload = "Reload the page; it may have been deleted.";
const std::string kStorageMessage = "Quorvel couldn't read or save its data.";
const std::string kStorageHint = "Check there's free disk space, then try again.";
const std::string kInternalMessage = "Something went wrong inside Quorvel.";
const std::string kInternalHint =
    "Try again. If it keeps happening, use Report a problem in Settings.";

TEST(ApiErrorConstructors, HintPresenceIsKeptApartFromEmptiness) {
  expect_api(ApiError::new_(403, "forbidden", "No.", ""), {403, "forbidden", "No.", ""}, "new_");
  expect_api(ApiError::invalid("Bad name."), {400, "invalid", "Bad name.", std::nullopt},
             "invalid");
  expect_api(ApiError::with_hint(409, "studio_stopped", "Start the Studio first.",
                                 std::string_view("Press Start in Studio, Go live.")),
             {409, "studio_stopped", "Start the Studio first.", "Press Start in Studio, Go live."},
             "with_hint four fields");

  ApiError limited = ApiError::new_(429, "rate_limited", "Slow down.", "Wait.");
  limited.retry_after = 0;
  struct Case {
    std::string label;
    ApiError base;
  } cases[] = {
      {"replaces a hint", ApiError::new_(404, "no_route", "Gone.", "Old hint.")},
      {"adds a missing hint", ApiError::invalid("Bad.")},
      {"replaces an empty hint", ApiError::new_(404, "no_route", "Gone.", "")},
      {"keeps retry_after", limited},
  };
  for (const Case& c : cases) {
    ApiError want = c.base;
    want.hint = "New hint.";
    EXPECT_EQ(ApiError::with_hint(c.base, "New hint."), want) << c.label;
  }
}

TEST(ConnectorError, TextsAndApiAnswers) {
  using C = ConnectorError;
  struct Case {
    ConnectorError error;
    std::string text;
    std::uint16_t status;
    std::string_view code;
    std::optional<std::string> hint;
    std::optional<std::uint64_t> retry_after;
  } cases[] = {
      {{"Twitch", C::NotConnected{}}, "Twitch isn't connected", 422, "unavailable",
       "Connect the account in Settings \u2192 Accounts.", std::nullopt},
      {{"YouTube", C::Unsupported{"start polls"}}, "YouTube doesn't let apps start polls", 422,
       "unavailable", std::nullopt, std::nullopt},
      {{"Kick", C::RateLimited{30}}, "Kick asked us to slow down; try again in 30 s", 429,
       "platform_rate_limited", std::nullopt, 30},
      // The message still names 0 s; only the header is raised to 1.
      {{"Kick", C::RateLimited{0}}, "Kick asked us to slow down; try again in 0 s", 429,
       "platform_rate_limited", std::nullopt, 1},
      {{"Twitch", C::RateLimited{UINT64_MAX}},
       "Twitch asked us to slow down; try again in 18446744073709551615 s", 429,
       "platform_rate_limited", std::nullopt, UINT64_MAX},
      {{"Facebook", C::SignInAgain{}}, "Facebook needs you to sign in again", 422, "unavailable",
       "Reconnect the account in Settings \u2192 Accounts.", std::nullopt},
      {{"Twitch", C::MissingPermission{"channel:manage:polls"}},
       "Twitch is missing permission: channel:manage:polls", 422, "unavailable",
       "Reconnect the account in Settings \u2192 Accounts.", std::nullopt},
      {{"YouTube", C::Refused{"the message wasn't sent: spam"}},
       "YouTube refused: the message wasn't sent: spam", 422, "unavailable", std::nullopt,
       std::nullopt},
      {{"Kick", C::Unreachable{"timed out"}}, "couldn't reach Kick: timed out", 502,
       "platform_unreachable", "Check your connection and try again.", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.text(), c.text);
    expect_api(ApiError::from_connector_error(c.error),
               {c.status, c.code, c.text, c.hint, c.retry_after}, c.text);
  }
}

TEST(TtsError, Texts) {
  struct Case {
    TtsError error;
    std::string text;
  } cases[] = {
      {{TtsError::NoVoices{" (install espeak-ng)"}},
       "this computer has no text-to-speech voices Quorvel can use (install espeak-ng)"},
      {{TtsError::NoVoices{""}}, "this computer has no text-to-speech voices Quorvel can use"},
      {{TtsError::Failed{"engine crashed"}}, "text-to-speech failed: engine crashed"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.text(), c.text);
}

const Expected kStorage{500, "storage", kStorageMessage, kStorageHint};

struct StoreCase {
  StoreError error;
  std::string text;
  Expected api;
};

std::vector<StoreCase> store_cases() {
  using S = StoreError;
  return {
      {S::Open{"unable to open database file"},
       "the database couldn't be opened: unable to open database file", kStorage},
      {S::TooNew{16, 15},
       "the database is newer (version 16) than this app (version 15); update Quorvel", kStorage},
      {S::TooNew{-1, 15},
       "the database is newer (version -1) than this app (version 15); update Quorvel", kStorage},
      {S::BackupBeforeUpdate{"disk full"},
       "couldn't back up the database before updating it: disk full", kStorage},
      {S::NotFound{"auto-reply"}, "auto-reply not found",
       {404, "not_found", "That auto-reply doesn't exist.", kReload}},
      {S::NotFound{"goal"}, "goal not found",
       {404, "not_found", "That goal doesn't exist.", kReload}},
      {S::Conflict{"the target must be more than zero"}, "the target must be more than zero",
       {409, "conflict", "the target must be more than zero", std::nullopt}},
      {S::Changed{"design"}, "this design changed since it was loaded",
       {409, "design_changed", "This design changed in another screen. Reload to get the latest.",
        "Your edits here are not saved. Reload, then make them again."}},
      {S::Changed{"overlay"}, "this overlay changed since it was loaded",
       {409, "changed", "This changed in another screen. Reload to get the latest.",
        std::nullopt}},
      // Only the exact noun "design" gets the design answer.
      {S::Changed{"Design"}, "this Design changed since it was loaded",
       {409, "changed", "This changed in another screen. Reload to get the latest.",
        std::nullopt}},
      {S::Damaged{"database file", "*** in database main ***"},
       "stored data is damaged (database file): *** in database main ***", kStorage},
      {S::Sql{5, "database is locked"}, "database error: database is locked", kStorage},
      {S::Json{"expected value", S::Json::Position{1, 30}},
       "couldn't save: expected value at line 1 column 30", kStorage},
      {S::Json{"missing field `x`", std::nullopt}, "couldn't save: missing field `x`", kStorage},
      {S::File{"No such file or directory"}, "file error: No such file or directory", kStorage},
      {S::Pack{"This isn't a Quorvel pack."}, "This isn't a Quorvel pack.",
       {415, "bad_pack", "This isn't a Quorvel pack.", std::nullopt}},
  };
}

TEST(StoreError, TextsAndApiAnswers) {
  for (const StoreCase& c : store_cases()) {
    EXPECT_EQ(c.error.text(), c.text);
    expect_api(ApiError::from_store_error(c.error), c.api, c.text);
  }
}

qv::Result<qv::json::Value, StoreError> read_stored(std::string_view text) {
  return QV_TRY(qv::json::parse(text));
}

TEST(StoreError, JsonReadingErrorsKeepTheirPosition) {
  auto bad = read_stored("{\"a\": tru}");
  ASSERT_FALSE(bad.has_value());
  const auto* json = std::get_if<StoreError::Json>(&bad.error().kind);
  ASSERT_NE(json, nullptr);
  ASSERT_TRUE(json->position.has_value());
  EXPECT_EQ(bad.error().text(), "couldn't save: " + json->message + " at line 1 column " +
                                    std::to_string(json->position->column));

  qv::json::Error positionless;
  positionless.message = "invalid type: null, expected a string";
  EXPECT_EQ(StoreError(positionless).text(),
            "couldn't save: invalid type: null, expected a string");
}

TEST(StoreError, OtherNamesAreTheSameKinds) {
  EXPECT_EQ(StoreError(StoreError::Io{"x"}), StoreError(StoreError::File{"x"}));
  EXPECT_EQ(StoreError(StoreError::Database{1, "x"}).text(), "database error: x");
  EXPECT_EQ(StoreError(StoreError::Corrupt{"a", "b"}).text(), "stored data is damaged (a): b");
  EXPECT_EQ(StoreError(StoreError::Backup{"x"}).text(),
            "couldn't back up the database before updating it: x");
}

TEST(EngineError, TextsAndApiAnswers) {
  using E = EngineError;
  ApiError studio = ApiError::new_(
      422, "studio_unavailable",
      "The Studio runs in the Quorvel app on your computer. Open Quorvel there.",
      "The Studio needs the desktop app; this is the server or a browser.");
  ApiError relay_limited = ApiError::new_(429, "rate_limited", "The relay is busy.", "");
  relay_limited.retry_after = 60;
  auto with_status = [](ApiError e, std::uint16_t status) {
    e.status = status;
    return e;
  };

  struct Case {
    std::string label;
    EngineError error;
    std::string text;
    Expected api;
  } cases[] = {
      {"unavailable", E::Unavailable{"Twitch isn't set up."}, "Twitch isn't set up.",
       {422, "unavailable", "Twitch isn't set up.", std::nullopt}},
      {"invalid", E::Invalid{"The name is empty."}, "The name is empty.",
       {400, "invalid", "The name is empty.", std::nullopt}},
      {"conflict", E::Conflict{"Already live."}, "Already live.",
       {409, "conflict", "Already live.", std::nullopt}},
      {"rate limited has no retry_after", E::RateLimited{"Too many tests."}, "Too many tests.",
       {429, "rate_limited", "Too many tests.", std::nullopt, std::nullopt}},
      {"not found", E::NotFound{"design"}, "design not found",
       {404, "not_found", "That design doesn't exist.", kReload}},
      {"missing", E::Missing{"job_not_found", "There's no such job.", "Refresh the list."},
       "There's no such job.", {404, "job_not_found", "There's no such job.", "Refresh the list."}},
      {"missing keeps an empty hint", E::NotFoundDetail{"marker_not_found", "No marker.", ""},
       "No marker.", {404, "marker_not_found", "No marker.", ""}},
      {"api passes unchanged", studio, studio.message,
       {422, "studio_unavailable", studio.message, studio.hint}},
      {"api keeps retry_after", relay_limited, "The relay is busy.",
       {429, "rate_limited", "The relay is busy.", "", 60}},
      {"api status 100 kept", with_status(studio, 100), studio.message,
       {100, "studio_unavailable", studio.message, studio.hint}},
      {"api status 999 kept", with_status(studio, 999), studio.message,
       {999, "studio_unavailable", studio.message, studio.hint}},
      {"api status 99 becomes 502", with_status(studio, 99), studio.message,
       {502, "studio_unavailable", studio.message, studio.hint}},
      {"api status 0 becomes 502", with_status(studio, 0), studio.message,
       {502, "studio_unavailable", studio.message, studio.hint}},
      {"api status 1000 becomes 502", with_status(studio, 1000), studio.message,
       {502, "studio_unavailable", studio.message, studio.hint}},
      {"platform", ConnectorError{"Kick", ConnectorError::RateLimited{0}},
       "Kick asked us to slow down; try again in 0 s",
       {429, "platform_rate_limited", "Kick asked us to slow down; try again in 0 s", std::nullopt,
        1}},
      {"store not found", StoreError{StoreError::NotFound{"goal"}}, "goal not found",
       {404, "not_found", "That goal doesn't exist.", kReload}},
      {"store sql hides its text", StoreError{StoreError::Sql{11, "disk image is malformed"}},
       "database error: disk image is malformed", kStorage},
      {"internal hides its text", E::Internal{"task 7 panicked with message boom"},
       "internal error: task 7 panicked with message boom",
       {500, "internal", kInternalMessage, kInternalHint}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.text(), c.text) << c.label;
    expect_api(ApiError::from_engine_error(c.error), c.api, c.label);
  }
}

// Generic 500 answers leave their detail in one ERROR record; other answers log nothing.
TEST(ErrorLogs, OnlyGenericAnswersLogTheirDetail) {
  struct Case {
    std::string label;
    EngineError error;
    std::optional<std::string> message;
    std::string field;
  } cases[] = {
      {"internal", EngineError::Internal{"Shelf mutation failed: disk"}, "internal error",
       "Shelf mutation failed: disk"},
      {"store sql", StoreError{StoreError::Sql{13, "database or disk is full"}}, "storage error",
       "database error: database or disk is full"},
      {"store too new", StoreError{StoreError::TooNew{16, 15}}, "storage error",
       "the database is newer (version 16) than this app (version 15); update Quorvel"},
      {"store not found", StoreError{StoreError::NotFound{"goal"}}, std::nullopt, ""},
      {"store pack", StoreError{StoreError::Pack{"bad"}}, std::nullopt, ""},
      {"invalid", EngineError::Invalid{"no"}, std::nullopt, ""},
      {"api 500", ApiError::new_(500, "internal", "x", "y"), std::nullopt, ""},
      {"platform", ConnectorError{"Kick", ConnectorError::Unreachable{"dns"}}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    qv::log::LogCapture capture(qv::log::Level::trace);
    (void)ApiError::from_engine_error(c.error);
    auto records = capture.records();
    if (!c.message) {
      EXPECT_TRUE(records.empty()) << c.label;
      continue;
    }
    ASSERT_EQ(records.size(), 1u) << c.label;
    EXPECT_EQ(records[0].level, qv::log::Level::error) << c.label;
    EXPECT_EQ(records[0].target, "quorvel_server::error") << c.label;
    EXPECT_EQ(records[0].message, *c.message) << c.label;
    EXPECT_EQ(records[0].field("error"), c.field) << c.label;
  }
}

qv::Result<int, StoreError> read_goal(bool present) {
  if (!present) return qv::fail(StoreError::NotFound{"goal"});
  return 5;
}

qv::Result<int, EngineError> goal_target(bool present) {
  int target = QV_TRY(read_goal(present));
  return target * 2;
}

TEST(EngineError, StoreErrorsPassThroughTry) {
  EXPECT_EQ(goal_target(true).value(), 10);
  auto failed = goal_target(false);
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error(), EngineError(EngineError::Store{StoreError::NotFound{"goal"}}));
}

}  // namespace
