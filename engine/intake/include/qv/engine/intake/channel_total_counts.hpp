#pragma once
// Keeps the channel totals current between two platform readings: live follows, new
// self-paid subscriptions and gift batches count at once. Runs on the pipeline task.
#include <cstdint>
#include <optional>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/features/channel_totals_state.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

struct TotalCountUp {
  TotalKey key;
  std::uint64_t count = 0;
  friend bool operator==(const TotalCountUp&, const TotalCountUp&) = default;
};

// What a live event adds to which total, or none. Pure.
[[nodiscard]] std::optional<TotalCountUp> total_count_up(const Event& event);

[[nodiscard]] boost::asio::awaitable<void> count_channel_totals(FollowupContext context, Event event);

}  // namespace qv::engine
