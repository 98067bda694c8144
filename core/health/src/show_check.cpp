#include "qv/core/health/show_check.hpp"

#include <cstdio>

namespace qv::health {

ShowCheck disk_space_check(std::optional<double> free_mb, std::uint32_t min_disk_gb) {
  ShowCheck check{"disk", "Disk space", "skip", "Studio isn't started: free space unknown.", std::nullopt};
  if (!free_mb) return check;
  const double gb = *free_mb / 1024.0;
  char shown[64];
  std::snprintf(shown, sizeof shown, "%.0f", gb);  // ties to even
  if (gb < 1) {
    check.status = "fail";
    check.detail = std::string(shown) + " GB free: recordings and replays will fail.";
    check.fix = ShowCheckFix{"Free up space", "#/studio/golive"};
  } else if (gb < min_disk_gb) {
    check.status = "warn";
    check.detail = std::string(shown) + " GB free, less than your " + std::to_string(min_disk_gb) + " GB minimum.";
  } else {
    check.status = "ok";
    check.detail = std::string(shown) + " GB free where recordings go.";
  }
  return check;
}

}  // namespace qv::health
