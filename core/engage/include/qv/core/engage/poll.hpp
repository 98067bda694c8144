#pragma once
// A poll: one question with two to five answers, voted on in chat with "!vote" and
// counted natively on the platforms that have polls. The check of a new poll, the
// running poll with its vote rule, the merged counts and the chat texts around it.
// Plain value; the engine serialises access to the current poll.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/events/poll.hpp"
#include "qv/result.hpp"

namespace qv::engage {

// A checked request to start a poll.
struct PollDraft {
  std::string question;
  std::vector<std::string> options;
  std::optional<std::uint32_t> duration_s;  // none: runs until ended
  bool chat_fallback = false;               // read by the engine's start routine only

  friend bool operator==(const PollDraft&, const PollDraft&) = default;
};

// The tidied question and answers, or the first failing rule's message.
[[nodiscard]] Result<PollDraft, std::string> check_poll(std::string_view question,
                                                        const std::vector<std::string>& options,
                                                        std::optional<std::uint32_t> duration_s, bool chat_fallback);

enum class VoteOutcome : std::uint8_t { New, Changed, Same, Closed, NoSuchOption, TooManyVoters };

// What clients are shown: counts merged from chat and the platforms.
using PollView = qv::Poll;
using PlatformPollStatus = qv::PollPlatform;

inline constexpr std::size_t kMaxPollVoters = 200'000;

struct Poll {
  std::string id;
  std::string question;
  std::vector<std::string> options;
  std::int64_t started_at = 0;          // Unix ms
  std::optional<std::int64_t> ends_at;  // none for an untimed poll
  bool closed = false;
  std::vector<PlatformPollStatus> platforms;              // filled by the engine after creation
  std::unordered_map<std::string, std::uint32_t> voters;  // voter key -> 0-based answer
  std::map<Platform, std::vector<std::uint64_t>> platform_counts;
  std::set<Platform> ending;  // native polls still to be ended on the platform

  // An open poll started now; ends_at saturates.
  [[nodiscard]] static Poll create(std::string id, PollDraft draft, std::int64_t now_ms);

  // `choice` is the 1-based answer number; only New and Changed change the poll.
  VoteOutcome vote(const std::string& voter, std::uint32_t choice, std::int64_t now_ms);
  // Stores a native poll's counts, cut or padded to the answers; whether they changed.
  bool set_platform_counts(Platform platform, std::vector<std::uint64_t> counts);
  bool set_platform_state(Platform platform, PollPlatformState state, std::optional<std::string> note);
  // Whether the poll was open. Active statuses end; active native ones join `ending`.
  bool close();
  // (platform, external id) of native polls still to read or to end.
  [[nodiscard]] std::vector<std::pair<Platform, std::string>> native_polls_to_read() const;
  bool native_end_done(Platform platform);

  // Chat votes plus platform counts per answer, saturating.
  [[nodiscard]] std::vector<std::uint64_t> tally() const;
  [[nodiscard]] PollView results() const;
  // The platforms whose status takes votes from chat.
  [[nodiscard]] std::set<Platform> chat_vote_platforms() const;
};

// The answer number of a "!vote N" message (0 to 99, "#" signs allowed before it), or
// none. Whether the number names an answer is the caller's business.
[[nodiscard]] std::optional<std::uint32_t> parse_vote_command(std::string_view message);

// "Poll closed: …" with the winner, the tie or nobody.
[[nodiscard]] std::string poll_closed_message(const Poll& poll);
// "Poll: {question} Type !vote 1 for …. You have …." (or "Open until closed.").
[[nodiscard]] std::string poll_open_message(const Poll& poll);

}  // namespace qv::engage
