#pragma once
// Health of an external OBS that the program watches: rounded figures and warnings
// from two successive readings. Pure; any thread.
#include <cstdint>
#include <optional>

#include "qv/core/show/health_sample.hpp"

namespace qv::health {

// One reading of an external OBS. Counters grow; one that went backwards was reset.
struct ObsStatsSample {
  std::int64_t at_ms = 0;
  double cpu = 0;           // percent
  double memory_mb = 0;
  double disk_free_mb = 0;  // where recordings go
  double fps = 0;
  std::uint64_t render_missed = 0;
  std::uint64_t render_total = 0;
  std::uint64_t encoder_skipped = 0;
  std::uint64_t encoder_total = 0;
  std::uint64_t stream_bytes = 0;
  std::uint64_t stream_dropped = 0;
  std::uint64_t stream_total = 0;
  bool streaming = false;
  bool reconnecting = false;
};

// The record the OBS health frame and route carry.
using ObsHealth = show::HealthSample;

[[nodiscard]] ObsHealth obs_health_checks(const std::optional<ObsStatsSample>& previous,
                                          const ObsStatsSample& current);

}  // namespace qv::health
