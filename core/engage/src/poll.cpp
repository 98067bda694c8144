#include "qv/core/engage/poll.hpp"

#include <algorithm>
#include <limits>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/engage/single_line.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engage {

namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();

std::uint64_t add_sat(std::uint64_t a, std::uint64_t b) { return a > kU64Max - b ? kU64Max : a + b; }

std::int64_t add_ms_sat(std::int64_t start, std::int64_t delta) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  return start > kMax - delta ? kMax : start + delta;
}

std::string vote_text(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " vote" : " votes"); }

}  // namespace

Result<PollDraft, std::string> check_poll(std::string_view question, const std::vector<std::string>& options,
                                          std::optional<std::uint32_t> duration_s, bool chat_fallback) {
  PollDraft draft;
  draft.question = single_line(question);
  const std::size_t q_chars = char_count(draft.question);
  if (q_chars == 0 || q_chars > 120) return fail(std::string("question: ask something 1 to 120 characters long."));
  if (options.size() < 2 || options.size() > 5) return fail(std::string("options: give 2 to 5 answers."));
  std::vector<std::string> folded;
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string answer = single_line(options[i]);
    const std::size_t chars = char_count(answer);
    if (chars == 0 || chars > 60)
      return fail("options: answer " + std::to_string(i + 1) + " must be 1 to 60 characters.");
    std::string lower = to_lower(answer);
    if (std::ranges::find(folded, lower) != folded.end())
      return fail("options: \"" + answer + "\" is in the list twice.");
    folded.push_back(std::move(lower));
    draft.options.push_back(std::move(answer));
  }
  if (duration_s && (*duration_s < 10 || *duration_s > 1800))
    return fail(std::string("duration_s: polls run for 10 seconds to 30 minutes."));
  draft.duration_s = duration_s;
  draft.chat_fallback = chat_fallback;
  return draft;
}

Poll Poll::create(std::string id, PollDraft draft, std::int64_t now_ms) {
  Poll p;
  p.id = std::move(id);
  p.question = std::move(draft.question);
  p.options = std::move(draft.options);
  p.started_at = now_ms;
  if (draft.duration_s) p.ends_at = add_ms_sat(now_ms, static_cast<std::int64_t>(*draft.duration_s) * 1000);
  return p;
}

VoteOutcome Poll::vote(const std::string& voter, std::uint32_t choice, std::int64_t now_ms) {
  if (closed || (ends_at && now_ms >= *ends_at)) return VoteOutcome::Closed;
  if (choice == 0 || choice > options.size()) return VoteOutcome::NoSuchOption;
  const std::uint32_t index = choice - 1;
  if (auto it = voters.find(voter); it != voters.end()) {
    if (it->second == index) return VoteOutcome::Same;
    it->second = index;
    return VoteOutcome::Changed;
  }
  if (voters.size() >= kMaxPollVoters) return VoteOutcome::TooManyVoters;
  voters.emplace(voter, index);
  return VoteOutcome::New;
}

bool Poll::set_platform_counts(Platform platform, std::vector<std::uint64_t> counts) {
  if (counts.empty() && !options.empty()) return false;
  counts.resize(options.size(), 0);
  auto it = platform_counts.find(platform);
  if (it != platform_counts.end() && it->second == counts) return false;
  platform_counts.insert_or_assign(platform, std::move(counts));
  return true;
}

bool Poll::set_platform_state(Platform platform, PollPlatformState state, std::optional<std::string> note) {
  auto it = std::ranges::find_if(platforms, [&](const PlatformPollStatus& s) { return s.platform == platform; });
  if (it == platforms.end()) return false;
  if (it->state == state && it->note == note) return false;
  it->state = state;
  it->note = std::move(note);
  return true;
}

bool Poll::close() {
  if (closed) return false;
  closed = true;
  for (PlatformPollStatus& s : platforms) {
    if (s.state != PollPlatformState::Active) continue;
    if (s.mode == PollPlatformMode::Native && s.external_id) ending.insert(s.platform);
    s.state = PollPlatformState::Ended;
  }
  return true;
}

std::vector<std::pair<Platform, std::string>> Poll::native_polls_to_read() const {
  std::vector<std::pair<Platform, std::string>> out;
  for (const PlatformPollStatus& s : platforms) {
    if (s.mode != PollPlatformMode::Native || !s.external_id) continue;
    const bool still_open = s.state == PollPlatformState::Active;
    const bool to_end = s.state == PollPlatformState::Ended && ending.contains(s.platform);
    if (still_open || to_end) out.emplace_back(s.platform, *s.external_id);
  }
  return out;
}

bool Poll::native_end_done(Platform platform) { return ending.erase(platform) > 0; }

std::vector<std::uint64_t> Poll::tally() const {
  std::vector<std::uint64_t> counts(options.size(), 0);
  for (const auto& [voter, index] : voters)
    if (index < counts.size()) counts[index] = add_sat(counts[index], 1);
  for (const auto& [platform, reported] : platform_counts)
    for (std::size_t i = 0; i < std::min(counts.size(), reported.size()); ++i)
      counts[i] = add_sat(counts[i], reported[i]);
  return counts;
}

PollView Poll::results() const {
  const std::vector<std::uint64_t> counts = tally();
  PollView view;
  view.id = id;
  view.question = question;
  view.started_at = started_at;
  view.ends_at = ends_at;
  view.closed = closed;
  view.platforms = platforms;
  std::uint64_t top = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    view.options.push_back(PollOption{options[i], counts[i]});
    view.total = add_sat(view.total, counts[i]);
    top = std::max(top, counts[i]);
  }
  if (top > 0)
    for (std::size_t i = 0; i < counts.size(); ++i)
      if (counts[i] == top) view.leaders.push_back(i);
  return view;
}

std::set<Platform> Poll::chat_vote_platforms() const {
  std::set<Platform> out;
  for (const PlatformPollStatus& s : platforms)
    if (s.mode == PollPlatformMode::Chat) out.insert(s.platform);
  return out;
}

std::optional<std::uint32_t> parse_vote_command(std::string_view message) {
  const auto command = chat::parse_chat_command(message);
  if (!command || !ascii_iequal(command->word, "!vote") || command->args.empty()) return std::nullopt;
  std::string_view number = command->args.front();
  while (!number.empty() && number.front() == '#') number.remove_prefix(1);
  if (number.empty() || number.size() > 2) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

std::string poll_closed_message(const Poll& poll) {
  const PollView view = poll.results();
  const std::string head = "Poll closed: " + poll.question + " ";
  if (view.total == 0) return head + "Nobody voted.";
  if (view.leaders.size() == 1) {
    const PollOption& winner = view.options[view.leaders.front()];
    // 128-bit so that saturated counts can't overflow the rounding.
    const auto votes = static_cast<unsigned __int128>(winner.votes);
    const auto total = static_cast<unsigned __int128>(view.total);
    const auto percent = static_cast<std::uint64_t>((votes * 100 + total / 2) / total);
    return head + "Winner: " + winner.text + " with " + vote_text(winner.votes) + " (" + std::to_string(percent) +
           "%).";
  }
  std::string names;
  for (std::size_t i = 0; i < view.leaders.size(); ++i) {
    if (i > 0) names += " and ";
    names += view.options[view.leaders[i]].text;
  }
  return head + "It's a tie between " + names + " (" + vote_text(view.options[view.leaders.front()].votes) + " each).";
}

std::string poll_open_message(const Poll& poll) {
  std::string list;
  for (std::size_t i = 0; i < poll.options.size(); ++i) {
    if (i > 0) list += ", ";
    list += "!vote " + std::to_string(i + 1) + " for " + poll.options[i];
  }
  const std::string head = "Poll: " + poll.question + " Type " + list + ".";
  if (!poll.ends_at) return head + " Open until closed.";
  // Saturating difference: a far-off end must not wrap to a negative span.
  std::int64_t d = 0;
  if (*poll.ends_at > poll.started_at) {
    const auto diff = static_cast<std::uint64_t>(*poll.ends_at) - static_cast<std::uint64_t>(poll.started_at);
    d = static_cast<std::int64_t>(std::min<std::uint64_t>(diff, std::numeric_limits<std::int64_t>::max()));
  }
  const std::int64_t s = d / 1000;
  std::string time;
  if (d < 60'000 || s % 60 != 0) {
    time = std::to_string(s) + " seconds";
  } else {
    const std::int64_t m = d / 60'000;
    time = std::to_string(m) + (m == 1 ? " minute" : " minutes");
  }
  return head + " You have " + time + ".";
}

}  // namespace qv::engage
