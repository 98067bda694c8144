#pragma once
// A platform's own polls: whether one can run on the channel and within which limits,
// the request that starts one, and its state as the platform reports it. Plain values;
// any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/enum.hpp"
#include "qv/json/read.hpp"

namespace qv {

struct PollLimits {
  std::uint64_t min_options = 0;
  std::uint64_t max_options = 0;
  std::uint32_t min_duration_s = 0;
  std::uint32_t max_duration_s = 0;
  bool supports_no_timer = false;
  std::uint64_t question_chars = 0;  // Unicode code points
  std::uint64_t option_chars = 0;

  friend bool operator==(const PollLimits&, const PollLimits&) = default;
};
QV_JSON_RECORD(PollLimits,
    field("min_options", &Self::min_options),
    field("max_options", &Self::max_options),
    field("min_duration_s", &Self::min_duration_s),
    field("max_duration_s", &Self::max_duration_s),
    field("supports_no_timer", &Self::supports_no_timer),
    field("question_chars", &Self::question_chars),
    field("option_chars", &Self::option_chars))

enum class PollMode : std::uint8_t { Native, ChatFallback, ReconnectNeeded };
QV_JSON_ENUM(PollMode, "native", "chat_fallback", "reconnect_needed")

struct PlatformPollCapability {
  Platform platform = Platform::Twitch;
  PollMode mode = PollMode::Native;
  std::optional<std::string> reason;  // a machine code saying why the mode isn't native
  PollLimits limits;

  friend bool operator==(const PlatformPollCapability&, const PlatformPollCapability&) = default;
};
QV_JSON_RECORD(PlatformPollCapability,
    field("platform", &Self::platform),
    field("mode", &Self::mode),
    field("reason", &Self::reason, omit_if_none),
    field("limits", &Self::limits))

struct NativePollRequest {
  std::string question;
  std::vector<std::string> options;  // in display order
  std::optional<std::uint32_t> duration_s;  // none: the poll has no timer

  friend bool operator==(const NativePollRequest&, const NativePollRequest&) = default;
};

struct NativePollState {
  std::string id;  // the platform's poll id, handed back to poll_results and end_poll
  std::vector<std::uint64_t> votes;  // one count per choice, in the order sent
  bool closed = false;

  friend bool operator==(const NativePollState&, const NativePollState&) = default;
};

using PollState = NativePollState;

}  // namespace qv
