#include "qv/server/link/key_revocations.hpp"

#include <utility>

namespace qv::server {
namespace {

// The sender lives for the whole process, so the channel never closes under a socket.
const rt::BroadcastSender<std::string>& revocations() {
  static const rt::BroadcastSender<std::string> sender = rt::broadcast<std::string>(kKeyRevocationCapacity).first;
  return sender;
}

}  // namespace

void send_key_revocation(std::string key_id) { (void)revocations().send(std::move(key_id)); }

rt::BroadcastReceiver<std::string> subscribe_key_revocations() { return revocations().subscribe(); }

}  // namespace qv::server
