#pragma once
// CloudFlags: the engine's copy of the cloud switches and overlay addresses, so other
// parts read them without going to the store. Plain value; kept behind a lock by
// CloudSync.
#include <string>
#include <unordered_map>

namespace qv::engine {

struct CloudFlags {
  bool sync_on = false;
  // Sync is on and the user chose the overlays' cloud addresses.
  bool cloud_overlays = false;
  // Set by the sync pass while it runs.
  bool sync_running = false;
  // Overlay id -> cloud address.
  std::unordered_map<std::string, std::string> cloud_urls;

  friend bool operator==(const CloudFlags&, const CloudFlags&) = default;
};

}  // namespace qv::engine
