#pragma once
// Holds back floods of clipping warnings from the noise-removal library (targets starting
// with "df"): one a minute passes, the rest are counted and reported once a minute.
// Any thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "qv/log.hpp"
#include "qv/time/clock.hpp"

namespace qv::log {

inline constexpr std::chrono::seconds kNoiseLimitInterval{60};
inline constexpr std::string_view kLogLimitTarget = "quorvel::log_limit";
inline constexpr std::string_view kLeftOutMessage =
    "the noise removal reported possible clipping (one warning a minute is kept)";

class NoiseWarningLimit {
 public:
  explicit NoiseWarningLimit(const Clock& clock) : clock_(clock) {}

  // False when the record must be dropped; a dropped record is counted.
  [[nodiscard]] bool admit(Level level, std::string_view target);
  // The dropped count since the last call, reset to 0.
  [[nodiscard]] std::uint64_t take_left_out() { return left_out_.exchange(0); }

 private:
  const Clock& clock_;
  std::mutex mu_;
  std::optional<Instant> last_passed_;
  std::atomic<std::uint64_t> left_out_{0};
};

// One report: logs the dropped count at info when it is not 0.
void report_left_out(NoiseWarningLimit& limit);

// The process's limit, used by the installed logger.
[[nodiscard]] NoiseWarningLimit& process_noise_limit();

}  // namespace qv::log
