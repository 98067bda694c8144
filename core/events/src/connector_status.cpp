#include "qv/core/events/connector_status.hpp"

namespace qv {

std::string_view connector_state_name(const ConnectorStatus& s) {
  return json::tagged_of<ConnectorStatus>.names[s.index()];
}

}  // namespace qv
