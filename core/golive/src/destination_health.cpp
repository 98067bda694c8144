#include "qv/core/golive/destination_health.hpp"

namespace qv::golive {

Result<std::vector<DestinationHealthSnapshot>, json::Error> read_destination_health_list(std::string_view text) {
  return json::read_text<std::vector<DestinationHealthSnapshot>>(text);
}

}  // namespace qv::golive
