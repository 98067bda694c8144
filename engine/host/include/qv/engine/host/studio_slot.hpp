#pragma once
// The engine's one handle to the Studio host. Absent until the desktop app sets it, then
// only ever replaced. Any thread; the lock is held only to copy or replace the handle,
// never while a Studio operation runs.
#include <memory>
#include <shared_mutex>

#include "qv/errors/api_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class StudioHost;

// 422 studio_unavailable: what every Studio operation answers without a desktop app.
[[nodiscard]] ApiError studio_unavailable();

class StudioSlot {
 public:
  // The shared handle, or studio_unavailable while no host is set.
  [[nodiscard]] Result<std::shared_ptr<StudioHost>, ApiError> get() const;
  // Replaces the handle; a call under way keeps the old host alive. A null handle is a
  // bug of the caller.
  void set(std::shared_ptr<StudioHost> host);

 private:
  mutable std::shared_mutex mutex_;
  std::shared_ptr<StudioHost> host_;  // guarded by mutex_
};

// Lets the global Studio shortcuts go while a shortcut field waits; without a host the
// request is dropped.
void capture_studio_keys(const StudioSlot& slot, bool on);

}  // namespace qv::engine
