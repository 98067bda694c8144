#pragma once
// One platform or program event: the envelope (ids, times, origin, flags) around its
// EventKind. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/event_enums.hpp"
#include "qv/core/events/event_kind.hpp"
#include "qv/core/events/money.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv {

// The platform channel a shared-chat message came through.
struct EventChannel {
  Platform platform = Platform::Twitch;
  std::string id;
  std::string name;
  friend bool operator==(const EventChannel&, const EventChannel&) = default;
};

struct Event {
  std::string id;
  std::uint64_t seq = 0;
  Platform platform = Platform::Twitch;
  std::optional<EventChannel> channel;
  std::optional<std::string> source_id;  // the platform's own id of the event
  std::int64_t occurred_at = 0;          // Unix ms
  std::int64_t received_at = 0;          // Unix ms
  EventOrigin origin = EventOrigin::Live;
  EventKind kind;
  std::optional<json::Value> raw;  // the event as received, when kept
  bool hidden = false;
  bool held = false;

  friend bool operator==(const Event&, const Event&) = default;
};

// The value tree of frames and answers: channel, id, kind, occurred_at, origin,
// platform, raw (only when kept), received_at, seq, source_id.
[[nodiscard]] json::Value event_to_value(const Event& e);
[[nodiscard]] json::Value events_to_value(const std::vector<Event>& events);
[[nodiscard]] json::Value money_list_to_value(const std::vector<Money>& amounts);

// The `origin` and `platform` columns hold the bare name; read back as a JSON string,
// so any other text fails with the reader's unknown-variant error.
[[nodiscard]] Result<EventOrigin, json::Error> event_origin_from_column(std::string_view text);
[[nodiscard]] Result<Platform, json::Error> platform_from_column(std::string_view text);

}  // namespace qv
