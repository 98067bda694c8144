#pragma once
// The chat poll as live and overlay frames carry it (value trees, keys in byte order).
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv {

struct PollOption {
  std::string text;
  std::uint64_t votes = 0;
  friend bool operator==(const PollOption&, const PollOption&) = default;
};
QV_JSON_RECORD(PollOption, field("text", &Self::text), field("votes", &Self::votes))

// Whether the poll runs as the platform's own poll or in chat.
enum class PollPlatformMode : std::uint8_t { Native, Chat };
QV_JSON_ENUM(PollPlatformMode, "native", "chat")

enum class PollPlatformState : std::uint8_t { Active, Ended, FailedFallback };
QV_JSON_ENUM(PollPlatformState, "active", "ended", "failed_fallback")

struct PollPlatform {
  Platform platform = Platform::Twitch;
  PollPlatformMode mode = PollPlatformMode::Chat;
  std::optional<std::string> external_id;  // the platform's id of its own poll
  PollPlatformState state = PollPlatformState::Active;
  std::optional<std::string> note;
  friend bool operator==(const PollPlatform&, const PollPlatform&) = default;
};
QV_JSON_RECORD(PollPlatform, field("platform", &Self::platform), field("mode", &Self::mode),
               field("external_id", &Self::external_id, omit_if_none), field("state", &Self::state),
               field("note", &Self::note, omit_if_none))

struct Poll {
  std::string id;
  std::string question;
  std::vector<PollOption> options;
  std::uint64_t total = 0;
  std::int64_t started_at = 0;          // Unix ms
  std::optional<std::int64_t> ends_at;  // none without a timer
  bool closed = false;
  std::vector<std::uint64_t> leaders;  // positions with the top count, ascending
  std::vector<PollPlatform> platforms;
  friend bool operator==(const Poll&, const Poll&) = default;
};
QV_JSON_RECORD(Poll, field("id", &Self::id), field("question", &Self::question), field("options", &Self::options),
               field("total", &Self::total), field("started_at", &Self::started_at), field("ends_at", &Self::ends_at),
               field("closed", &Self::closed), field("leaders", &Self::leaders),
               field("platforms", &Self::platforms, defaulted, omit_if_empty))

// The poll's value tree, or null when there is none.
[[nodiscard]] json::Value poll_to_value(const std::optional<Poll>& poll);
// {"poll": ...}: the data of the overlay "poll" frame and of the live "state" frame.
[[nodiscard]] json::Value poll_frame_data(const std::optional<Poll>& poll);

}  // namespace qv
