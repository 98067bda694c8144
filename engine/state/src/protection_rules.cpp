#include "qv/engine/state/protection_rules.hpp"

#include <utility>

namespace qv::engine {

void Protection::set_rules(golive::Rules new_rules) {
  if (held.empty()) {
    pause_s = new_rules.first_pause_s;
    pauses = 0;
  }
  rules = std::move(new_rules);
}

}  // namespace qv::engine
