#include "qv/core/events/tier.hpp"

namespace qv {

void json_map_put_tier(json::Object& o, const Tier& t) { o.insert_or_assign("tier", json::to_value(t)); }

}  // namespace qv
