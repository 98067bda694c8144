#include "qv/core/show/platform_failures.hpp"

#include "qv/core/events/platform.hpp"

namespace qv::show {

std::vector<std::string> failed_platform_texts(const std::vector<settings::PlatformResult>& results) {
  std::vector<std::string> texts;
  for (const auto& r : results) {
    if (r.ok) continue;
    std::string line(platform_display_name(r.platform));
    line += ": ";
    line += r.error ? r.error->message : std::string("failed");
    texts.push_back(std::move(line));
  }
  return texts;
}

}  // namespace qv::show
