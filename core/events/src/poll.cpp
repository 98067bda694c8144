#include "qv/core/events/poll.hpp"

namespace qv {

json::Value poll_to_value(const std::optional<Poll>& poll) {
  if (!poll) return json::Value();
  return json::to_value(*poll);
}

json::Value poll_frame_data(const std::optional<Poll>& poll) {
  json::Object o;
  o.insert_or_assign("poll", poll_to_value(poll));
  return json::Value(std::move(o));
}

}  // namespace qv
