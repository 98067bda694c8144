#include "qv/core/golive/stream_health.hpp"

#include <algorithm>

namespace qv::golive {

void mark_unclean_end(StreamHealthRecord& r) {
  r.live = false;
  r.unclean_end = true;
  if (std::find(r.issues.begin(), r.issues.end(), kUncleanEndIssue) == r.issues.end()) {
    r.issues.emplace_back(kUncleanEndIssue);
  }
}

}  // namespace qv::golive
