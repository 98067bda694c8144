#include "qv/core/settings/apply_history.hpp"

#include <utility>

#include "qv/core/settings/saved_stream_info.hpp"

namespace qv::settings {

PlatformResult PlatformResult::failed(Platform platform, std::vector<std::string> skipped, std::string code,
                                      std::string message, std::optional<std::string> hint) {
  PlatformResult r;
  r.platform = platform;
  r.ok = false;
  r.skipped = std::move(skipped);
  r.error = PlatformError{std::move(code), std::move(message), std::move(hint)};
  return r;
}

void Saved::push_history(HistoryEntry entry) {
  history.insert(history.begin(), std::move(entry));
  if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
}

}  // namespace qv::settings
