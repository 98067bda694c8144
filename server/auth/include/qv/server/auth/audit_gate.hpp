#pragma once
// Lets one rate-limited request per key and minute through to the audit trail, so a key
// hammering the API while limited writes one row, not thousands. Copies share one map;
// any thread.
#include <memory>
#include <string_view>

#include "qv/server/auth/rate_limiter.hpp"

namespace qv::server {

class AuditGate {
 public:
  AuditGate();

  // Yes at most once per 60 s for each key id.
  [[nodiscard]] bool pass(std::string_view key_id, MonoTime now) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// The process-wide gate, made on first use.
[[nodiscard]] AuditGate& process_audit_gate();

// The process-wide gate asked at the current monotonic time.
[[nodiscard]] bool rate_limit_audit_gate(std::string_view key_id);

}  // namespace qv::server
