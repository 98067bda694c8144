#include "qv/core/health/channel_total_values.hpp"

#include <limits>

namespace qv::health {

ChannelTotal channel_total_from_reading(const ChannelTotalReading& reading, std::int64_t at_ms) {
  ChannelTotal t;
  t.updated_at = at_ms;
  if (const auto* c = std::get_if<TotalCount>(&reading)) {
    t.value = c->value;
    t.status = ChannelTotalStatus::Ok;
    t.rounded = c->rounded;
  } else if (std::holds_alternative<TotalHidden>(reading)) {
    t.status = ChannelTotalStatus::Hidden;
    t.reason = ChannelTotalReason::Hidden;
  } else {
    t.status = ChannelTotalStatus::Unavailable;
    t.reason = std::get<TotalUnavailable>(reading).reason;
  }
  return t;
}

std::optional<ChannelTotal> channel_total_add_seen(const ChannelTotal& total, std::uint64_t n, std::int64_t now_ms) {
  if (!total.value) return std::nullopt;
  if (total.status != ChannelTotalStatus::Ok && total.status != ChannelTotalStatus::Error) return std::nullopt;
  ChannelTotal t = total;
  std::uint64_t sum = 0;
  t.value = __builtin_add_overflow(*total.value, n, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
  if (t.since_connected) t.updated_at = now_ms;
  return t;
}

ChannelTotal channel_total_with_error(const ChannelTotal& total, ChannelTotalReason reason) {
  ChannelTotal t = total;
  t.status = ChannelTotalStatus::Error;
  t.reason = reason;
  return t;
}

}  // namespace qv::health
