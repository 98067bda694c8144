#include "qv/core/show/credits.hpp"

namespace qv::show {

json::Value serialize_session_totals(const Credits& credits) { return json::to_value(credits); }

void json_map_put_tippers(json::Object& o, const std::vector<CreditTipper>& tippers) {
  o.insert_or_assign("tippers", json::to_value(tippers));
}

}  // namespace qv::show
