#pragma once
// The process-wide channel of revoked API keys: the key-revoking route sends each id,
// every live socket listens and closes when its key goes. Made on first use, room for
// 64 ids. Any thread.
#include <cstddef>
#include <string>

#include "qv/rt/broadcast.hpp"

namespace qv::server {

inline constexpr std::size_t kKeyRevocationCapacity = 64;

// Tells every live socket opened with this key to close.
void send_key_revocation(std::string key_id);

// A receiver of the ids revoked from now on.
[[nodiscard]] rt::BroadcastReceiver<std::string> subscribe_key_revocations();

}  // namespace qv::server
