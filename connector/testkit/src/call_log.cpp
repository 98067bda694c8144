#include "qv/connector/testkit/call_log.hpp"

namespace qv::testkit {

std::string Call::text() const {
  std::string out = op + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += args[i] ? *args[i] : "none";
  }
  return out + ")";
}

std::vector<Call> CallLog::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<Call> CallLog::calls_of(std::string_view op) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> out;
  for (const auto& call : calls_) {
    if (call.op == op) out.push_back(call);
  }
  return out;
}

std::vector<std::string> CallLog::texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& call : calls_) out.push_back(call.text());
  return out;
}

std::size_t CallLog::count() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

bool CallLog::wait_for_count(std::size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return calls_.size() >= n; });
}

void CallLog::clear_calls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace qv::testkit
