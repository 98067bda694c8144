#pragma once
// Sample events for test alerts: a fixed viewer, amount and message per alertable kind
// and platform, with origin `test` so that counters and history ignore them.
// Pure functions; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"

namespace qv::alerts {

// The sample event of a kind word ("follow", "tip" ...) on a platform, or none when the
// platform has no such event. Its id is empty: the caller gives it one. A tip is always
// a Tips event, whatever platform is asked for.
[[nodiscard]] std::optional<Event> demo_event(std::string_view kind, Platform platform, std::int64_t now_ms);

// A named sample viewer: the login is the name lower-cased; no id, badges or roles.
[[nodiscard]] Actor make_actor(Platform platform, std::string_view name);

}  // namespace qv::alerts
