// Clip job cancel, new protection rules while paused or not, and the relay's Facebook
// account answer.
#include <gtest/gtest.h>

#include <string>

#include "qv/engine/state/clip_jobs.hpp"
#include "qv/engine/state/facebook_account.hpp"
#include "qv/engine/state/protection_rules.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/json/parse.hpp"

namespace qv::engine {
namespace {

using diagnostics::ClipJobState;

TEST(ClipJobs, CancelAsksOnlyUnfinishedJobs) {
  struct Case {
    ClipJobState state;
    bool signalled;
  } cases[] = {
      {ClipJobState::Queued, true},  {ClipJobState::Running, true},    {ClipJobState::Done, false},
      {ClipJobState::Failed, false}, {ClipJobState::Cancelled, false},
  };
  for (const auto& c : cases) {
    ClipJobs jobs;
    int wakes = 0;
    for (const char* id : {"a", "b"}) {
      ClipJobEntry e;
      e.job.id = id;
      e.job.state = c.state;
      e.cancel->wake_all = [&wakes] { ++wakes; };
      jobs.jobs.push_back(std::move(e));
    }
    auto job = cancel_clip_job(jobs, "b");
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->id, "b");
    // The runner ends the job; the answer shows it as it stood.
    EXPECT_EQ(job->state, c.state);
    EXPECT_EQ(jobs.jobs[1].cancel->cancelled.load(), c.signalled);
    EXPECT_FALSE(jobs.jobs[0].cancel->cancelled.load());
    EXPECT_EQ(wakes, c.signalled ? 1 : 0);
  }
}

TEST(ClipJobs, UnknownIdIsNotFound) {
  ClipJobs jobs;
  ClipJobEntry e;
  e.job.id = "abc";
  jobs.jobs.push_back(std::move(e));
  for (const char* id : {"ab", "ABC", ""}) {
    auto job = cancel_clip_job(jobs, id);
    ASSERT_FALSE(job.has_value());
    EXPECT_EQ(ApiError::from_engine_error(job.error()),
              ApiError::new_(404, "job_not_found", "That job isn't on the list.",
                             "Reload the list; it may have been cleared."));
  }
  EXPECT_FALSE(jobs.jobs[0].cancel->cancelled.load());
}

TEST(Protection, NewRulesRestartPacingOnlyWhenNothingIsHeld) {
  golive::Rules rules;
  rules.first_pause_s = 30;
  rules.first_to_pause = "yt";
  for (bool holding : {false, true}) {
    Protection p;
    if (holding) p.held = {"twitch"};
    p.pause_s = 240;
    p.pauses = 3;
    p.set_rules(rules);
    EXPECT_EQ(p.rules, rules);
    EXPECT_EQ(p.pause_s, holding ? 240u : 30u);
    EXPECT_EQ(p.pauses, holding ? 3u : 0u);
  }
}

TEST(FacebookAccount, RelayAnswer) {
  const char* pages = R"([{"id":"p1","access_token":"t1","name":"Shop"},{"id":"p2"},7])";
  struct Case {
    const char* name;
    std::string answer;
    std::optional<std::string> account_name;  // none: no account
    std::size_t pages;
  } cases[] = {
      {"full", std::string(R"({"user":{"id":"42","name":"Rowan"},"pages":)") + pages + "}", "Rowan", 1},
      {"no name", R"({"user":{"id":"42"},"pages":[]})", "Facebook", 0},
      {"name not text", R"({"user":{"id":"42","name":5},"pages":[]})", "Facebook", 0},
      {"no id", R"({"user":{"name":"Rowan"},"pages":[]})", std::nullopt, 0},
      {"numeric id", R"({"user":{"id":42},"pages":[]})", std::nullopt, 0},
      {"pages object", R"({"user":{"id":"42"},"pages":{}})", std::nullopt, 0},
      {"no pages", R"({"user":{"id":"42"}})", std::nullopt, 0},
      {"not an object", R"([1])", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    auto account = parse_facebook_account(json::parse(c.answer).value());
    ASSERT_EQ(account.has_value(), c.account_name.has_value()) << c.name;
    if (!account) continue;
    EXPECT_EQ(account->id, "42") << c.name;
    EXPECT_EQ(account->name, *c.account_name) << c.name;
    ASSERT_EQ(account->pages.size(), c.pages) << c.name;
    if (c.pages == 1) {
      EXPECT_EQ(account->pages[0].access_token, "t1");
    }
  }
  EXPECT_EQ(opt_string(std::nullopt), std::nullopt);
  EXPECT_EQ(opt_string(std::string_view("x")), std::optional<std::string>("x"));
}

}  // namespace
}  // namespace qv::engine
