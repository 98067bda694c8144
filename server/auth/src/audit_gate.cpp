#include "qv/server/auth/audit_gate.hpp"

#include <map>
#include <mutex>
#include <string>

namespace qv::server {
namespace {

constexpr auto kGateWindow = std::chrono::seconds(60);
constexpr std::size_t kPruneAbove = 1024;

}  // namespace

struct AuditGate::State {
  std::mutex mutex;
  std::map<std::string, MonoTime, std::less<>> last_written;
};

AuditGate::AuditGate() : state_(std::make_shared<State>()) {}

bool AuditGate::pass(std::string_view key_id, MonoTime now) const {
  auto old = [&](MonoTime at) { return at <= now && now - at >= kGateWindow; };
  std::lock_guard lock(state_->mutex);
  auto& map = state_->last_written;
  if (map.size() > kPruneAbove) std::erase_if(map, [&](const auto& entry) { return old(entry.second); });
  const auto it = map.find(key_id);
  if (it != map.end() && !old(it->second)) return false;
  map.insert_or_assign(std::string(key_id), now);
  return true;
}

AuditGate& process_audit_gate() {
  static AuditGate gate;
  return gate;
}

bool rate_limit_audit_gate(std::string_view key_id) {
  return process_audit_gate().pass(key_id, std::chrono::steady_clock::now());
}

}  // namespace qv::server
