#include "qv/core/designs/displaced_default.hpp"

namespace qv::designs {

void serialize_displaced_defaults(const std::vector<DisplacedDefault>& list, std::string& out) {
  json::write_text_to(out, list);
}

}  // namespace qv::designs
