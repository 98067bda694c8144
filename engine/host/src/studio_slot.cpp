#include "qv/engine/host/studio_slot.hpp"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "qv/engine/host/studio_host.hpp"

namespace qv::engine {

ApiError studio_unavailable() {
  return ApiError::with_hint(422, "studio_unavailable",
                             "The Studio runs in the Quorvel app on your computer. Open Quorvel there.",
                             "The Studio needs the desktop app; this is the server or a browser.");
}

Result<std::shared_ptr<StudioHost>, ApiError> StudioSlot::get() const {
  std::shared_lock lock(mutex_);
  if (!host_) return fail(studio_unavailable());
  return host_;
}

void StudioSlot::set(std::shared_ptr<StudioHost> host) {
  if (!host) throw std::invalid_argument("StudioSlot::set needs a host");
  std::shared_ptr<StudioHost> old;
  {
    std::unique_lock lock(mutex_);
    old = std::exchange(host_, std::move(host));
  }
  // The old host, if this was its last handle, goes away outside the lock.
}

void capture_studio_keys(const StudioSlot& slot, bool on) {
  auto host = slot.get();
  if (!host) return;
  (*host)->capture_keys(on);
}

}  // namespace qv::engine
