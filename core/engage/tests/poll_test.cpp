// Polls: the check of a new poll, the vote rule, native counts and statuses, the merged
// tally and the chat texts that open and close a poll.
#include "qv/core/engage/poll.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "qv/core/engage/single_line.hpp"

namespace qv::engage {
namespace {

std::string repeat(std::string_view piece, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(PollCheck, TidiesOrRefuses) {
  const std::string question_msg = "question: ask something 1 to 120 characters long.";
  const std::string count_msg = "options: give 2 to 5 answers.";
  const std::string duration_msg = "duration_s: polls run for 10 seconds to 30 minutes.";
  struct Case {
    std::string question;
    std::vector<std::string> options;
    std::optional<std::uint32_t> duration;
    Result<PollDraft, std::string> out;
  };
  const std::vector<std::string> ab{"A", "B"};
  const Case cases[] = {
      {repeat("é", 120), ab, std::nullopt, PollDraft{repeat("é", 120), ab, std::nullopt, true}},
      {repeat("é", 121), ab, std::nullopt, fail(question_msg)},
      {"   ", ab, std::nullopt, fail(question_msg)},
      {" Best \n map? ", {"  Red   team ", "Blue"}, 10, PollDraft{"Best map?", {"Red team", "Blue"}, 10, true}},
      {"Q", {"Red   team", "red TEAM"}, std::nullopt, fail(std::string("options: \"red TEAM\" is in the list twice."))},
      {"Q", {"a", "b", "", "c", "d", "e"}, std::nullopt, fail(count_msg)},
      {"Q", {"a"}, std::nullopt, fail(count_msg)},
      {"Q", {"a", " ", "c"}, std::nullopt, fail(std::string("options: answer 2 must be 1 to 60 characters."))},
      {"Q", {"a", repeat("x", 61)}, std::nullopt, fail(std::string("options: answer 2 must be 1 to 60 characters."))},
      {"Q", {"ÄPFEL", "äpfel"}, std::nullopt, fail(std::string("options: \"äpfel\" is in the list twice."))},
      {"Q", {"Straße", "STRASSE"}, std::nullopt, PollDraft{"Q", {"Straße", "STRASSE"}, std::nullopt, true}},
      {"Q", ab, 1800, PollDraft{"Q", ab, 1800, true}},
      {"Q", ab, 9, fail(duration_msg)},
      {"Q", ab, 1801, fail(duration_msg)},
  };
  for (const Case& c : cases) EXPECT_EQ(check_poll(c.question, c.options, c.duration, true), c.out) << c.question;
}

Poll poll_of(std::vector<std::string> options, std::optional<std::uint32_t> duration = std::nullopt,
             std::int64_t now = 1000) {
  return Poll::create("p1", PollDraft{"Best map?", std::move(options), duration, false}, now);
}

TEST(Poll, VotesFollowTheRuleInOrder) {
  Poll p = poll_of({"a", "b", "c"}, 10, 1000);
  EXPECT_EQ(p.ends_at, 11'000);
  EXPECT_EQ(p.vote("v", 2, 1000), VoteOutcome::New);
  EXPECT_EQ(p.vote("v", 2, 1000), VoteOutcome::Same);
  EXPECT_EQ(p.vote("v", 3, 1000), VoteOutcome::Changed);
  EXPECT_EQ(p.vote("w", 0, 1000), VoteOutcome::NoSuchOption);
  EXPECT_EQ(p.vote("w", 4, 1000), VoteOutcome::NoSuchOption);
  EXPECT_EQ(p.vote("w", 1, 11'000), VoteOutcome::Closed);  // exactly at ends_at
  EXPECT_EQ(p.tally(), (std::vector<std::uint64_t>{0, 0, 1}));

  const Poll far = poll_of({"a", "b"}, 1800, std::numeric_limits<std::int64_t>::max() - 5);
  EXPECT_EQ(far.ends_at, std::numeric_limits<std::int64_t>::max());

  Poll full = poll_of({"a", "b"});
  for (std::size_t i = 0; i < kMaxPollVoters; ++i) full.voters.emplace("v" + std::to_string(i), 0);
  EXPECT_EQ(full.vote("newcomer", 1, 0), VoteOutcome::TooManyVoters);
  EXPECT_EQ(full.vote("v7", 2, 0), VoteOutcome::Changed);
  full.close();
  EXPECT_EQ(full.vote("v7", 1, 0), VoteOutcome::Closed);
}

TEST(Poll, NativeCountsStatusesAndTheClose) {
  Poll p = poll_of({"a", "b"});
  p.platforms = {{Platform::Twitch, PollPlatformMode::Native, "tw1", PollPlatformState::Active, std::nullopt},
                 {Platform::YouTube, PollPlatformMode::Chat, std::nullopt, PollPlatformState::Active, std::nullopt},
                 {Platform::Kick, PollPlatformMode::Native, std::nullopt, PollPlatformState::Active, std::nullopt},
                 {Platform::Facebook, PollPlatformMode::Chat, std::nullopt, PollPlatformState::FailedFallback, "no"}};

  EXPECT_FALSE(p.set_platform_counts(Platform::Twitch, {}));
  EXPECT_TRUE(p.set_platform_counts(Platform::Twitch, {4, 1, 9}));  // extra entry ignored
  EXPECT_EQ(p.platform_counts.at(Platform::Twitch), (std::vector<std::uint64_t>{4, 1}));
  EXPECT_FALSE(p.set_platform_counts(Platform::Twitch, {4, 1}));
  EXPECT_TRUE(p.set_platform_counts(Platform::YouTube, {std::numeric_limits<std::uint64_t>::max()}));
  EXPECT_EQ(p.tally(), (std::vector<std::uint64_t>{std::numeric_limits<std::uint64_t>::max(), 1}));

  EXPECT_FALSE(p.set_platform_state(Platform::Facebook, PollPlatformState::FailedFallback, "no"));
  EXPECT_TRUE(p.set_platform_state(Platform::Facebook, PollPlatformState::FailedFallback, "other"));
  EXPECT_FALSE(p.set_platform_state(Platform::Tips, PollPlatformState::Ended, std::nullopt));
  EXPECT_EQ(p.chat_vote_platforms(), (std::set<Platform>{Platform::YouTube, Platform::Facebook}));

  using Read = std::vector<std::pair<Platform, std::string>>;
  EXPECT_EQ(p.native_polls_to_read(), (Read{{Platform::Twitch, "tw1"}}));
  EXPECT_TRUE(p.close());
  EXPECT_FALSE(p.close());
  EXPECT_EQ(p.ending, (std::set<Platform>{Platform::Twitch}));
  EXPECT_EQ(p.platforms[1].state, PollPlatformState::Ended);
  EXPECT_EQ(p.platforms[3].state, PollPlatformState::FailedFallback);
  EXPECT_EQ(p.native_polls_to_read(), (Read{{Platform::Twitch, "tw1"}}));
  EXPECT_TRUE(p.native_end_done(Platform::Twitch));
  EXPECT_FALSE(p.native_end_done(Platform::Twitch));
  EXPECT_EQ(p.native_polls_to_read(), Read{});
}

TEST(Poll, ResultsAndClosingLines) {
  struct Case {
    std::vector<std::uint64_t> counts;
    std::vector<std::uint64_t> leaders;
    std::string line;
  };
  const Case cases[] = {
      {{0, 0}, {}, "Poll closed: Best map? Nobody voted."},
      {{3, 1}, {0}, "Poll closed: Best map? Winner: o1 with 3 votes (75%)."},
      {{2, 1}, {0}, "Poll closed: Best map? Winner: o1 with 2 votes (67%)."},
      {{5, 2, 1}, {0}, "Poll closed: Best map? Winner: o1 with 5 votes (63%)."},
      {{0, 1}, {1}, "Poll closed: Best map? Winner: o2 with 1 vote (100%)."},
      {{1, 1, 1}, {0, 1, 2}, "Poll closed: Best map? It's a tie between o1 and o2 and o3 (1 vote each)."},
      {{0, 7, 7}, {1, 2}, "Poll closed: Best map? It's a tie between o2 and o3 (7 votes each)."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < c.counts.size(); ++i) options.push_back("o" + std::to_string(i + 1));
    Poll p = poll_of(options);
    ASSERT_TRUE(p.set_platform_counts(Platform::Twitch, c.counts) || c.line.ends_with("Nobody voted."));
    const PollView v = p.results();
    EXPECT_EQ(v.leaders, c.leaders) << c.line;
    EXPECT_EQ(poll_closed_message(p), c.line);
  }
  Poll p = poll_of({"a", "b"});
  p.vote("x", 1, 0);
  const PollView v = p.results();
  EXPECT_EQ(v, (PollView{"p1", "Best map?", {{"a", 1}, {"b", 0}}, 1, 1000, std::nullopt, false, {0}, {}}));
}

TEST(Poll, OpeningLineNamesTheTimeLeft) {
  const std::string head = "Poll: Best map? Type !vote 1 for Dust, !vote 2 for Nuke.";
  struct Case {
    std::optional<std::int64_t> ends_after_ms;
    std::string tail;
  };
  const Case cases[] = {
      {90'000, " You have 90 seconds."},     {120'000, " You have 2 minutes."}, {60'000, " You have 1 minute."},
      {150'000, " You have 150 seconds."},   {59'999, " You have 59 seconds."}, {-5'000, " You have 0 seconds."},
      {std::nullopt, " Open until closed."},
  };
  for (const Case& c : cases) {
    Poll p = poll_of({"Dust", "Nuke"});
    if (c.ends_after_ms) p.ends_at = p.started_at + *c.ends_after_ms;
    EXPECT_EQ(poll_open_message(p), head + c.tail);
  }
}

TEST(PollChat, VoteCommandsAndSingleLines) {
  struct Case {
    std::string message;
    std::optional<std::uint32_t> number;
  };
  const Case cases[] = {
      {"!vote 2", 2},   {"!VOTE #3", 3},   {"!vote ##12 extra", 12}, {"  !vote 1", 1}, {"!Vote 0", 0},
      {"!vote 99", 99}, {"!vote 007", {}}, {"!vote 2a", {}},         {"!vote +2", {}}, {"!vote #", {}},
      {"!vote", {}},    {"!votes 1", {}},  {"vote 1", {}},           {"! vote 1", {}}, {"!vote ２", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_vote_command(c.message), c.number) << c.message;

  EXPECT_EQ(single_line("  Best\tmap?\n\nreally "), "Best map? really");
  EXPECT_EQ(single_line("a\u00a0\u0085b\u2028c\x01"
                        "d"),
            "a b c d");
  EXPECT_EQ(collapse_spaces(" \t\n "), "");
}

}  // namespace
}  // namespace qv::engage
