#include "qv/log/noise_limit.hpp"

namespace qv::log {

bool NoiseWarningLimit::admit(Level level, std::string_view target) {
  if (level != Level::warn || !target.starts_with("df")) return true;
  {
    std::lock_guard lock(mu_);
    const Instant now = clock_.now();
    if (!last_passed_ || now.since(*last_passed_) >= kNoiseLimitInterval) {
      last_passed_ = now;
      return true;
    }
  }
  left_out_.fetch_add(1);
  return false;
}

void report_left_out(NoiseWarningLimit& limit) {
  const std::uint64_t n = limit.take_left_out();
  if (n == 0) return;
  info(kLogLimitTarget, kLeftOutMessage, {{"left_out", n}});
}

NoiseWarningLimit& process_noise_limit() {
  static NoiseWarningLimit limit(real_clock());
  return limit;
}

}  // namespace qv::log
