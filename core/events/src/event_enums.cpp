#include "qv/core/events/event_enums.hpp"

namespace qv {

std::string_view event_type_name(EventType t) { return json::enum_of<EventType>.name_of(t); }

std::optional<EventType> event_type_from_name(std::string_view name) {
  const auto* e = json::enum_of<EventType>.find(name);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

}  // namespace qv
