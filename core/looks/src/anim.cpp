#include "qv/core/looks/anim.hpp"

namespace qv::looks {

json::Value serialize_anim(const Anim& anim) { return json::to_value(anim); }

}  // namespace qv::looks
