#pragma once
// What happened during the current session: follows, subscriptions, tips per currency,
// bits, chat lines per platform, the latest and top supporters and the end credits.
// Plain value; the engine keeps it under its configuration lock (written under the write
// side, copied under the read side).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/events/event.hpp"
#include "qv/core/events/money.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/show/credits.hpp"
#include "qv/engine/features/platform_user_set.hpp"

namespace qv::engine {

struct NamedPayment {
  std::string name;
  Money money;
  friend bool operator==(const NamedPayment&, const NamedPayment&) = default;
};

struct SessionTally {
  // Start of the current stream (Unix ms); set by the session's owner, not by record.
  std::optional<std::int64_t> started_at;
  show::Credits credits;
  // One entry per currency, in first-seen order.
  std::vector<Money> tips;
  std::optional<std::string> latest_follower;
  std::optional<std::string> latest_sub;
  std::optional<NamedPayment> latest_tip;
  std::optional<NamedPayment> top_tip;
  std::map<Platform, std::uint32_t> chat_lines;
  // Kept by other code for the session; record leaves it alone.
  PlatformUserSet seen;
  std::uint64_t bits = 0;
  std::uint64_t peak_viewers = 0;
  std::uint32_t follows = 0;
  std::uint32_t subs = 0;

  // Applies one event that is not hidden; true when the credits lists changed (then
  // the caller publishes the credits once its lock is released).
  bool record(const Event& event);
  // A deep copy of every member.
  [[nodiscard]] SessionTally clone() const { return *this; }

  friend bool operator==(const SessionTally&, const SessionTally&) = default;
};

}  // namespace qv::engine
