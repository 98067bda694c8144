#include "qv/core/looks/finite_f32.hpp"

namespace qv::looks {

std::string f32_out_of_range(const json::Number& n) {
  return "invalid value: " + json::found_number(n) + ", expected f32";
}

}  // namespace qv::looks
