#pragma once
// One health reading of the show (GET and POST /obs/health). Non-finite figures are
// written as null. Plain values; any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/cloud/obs_health_warning.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

// The warning record is shared with the external OBS's health frame.
using HealthWarning = cloud::ObsHealthWarning;

struct HealthSample {
  std::int64_t at = 0;
  bool streaming = false;
  double cpu = 0;
  double memory_mb = 0;
  double disk_gb = 0;
  double fps = 0;
  double render_skipped_pct = 0;
  double encoder_skipped_pct = 0;
  double dropped_pct = 0;
  double bitrate_kbps = 0;
  std::vector<HealthWarning> warnings;
  friend bool operator==(const HealthSample&, const HealthSample&) = default;
};
QV_JSON_RECORD(HealthSample,
    field("at", &Self::at),
    field("streaming", &Self::streaming),
    field("cpu", &Self::cpu),
    field("memory_mb", &Self::memory_mb),
    field("disk_gb", &Self::disk_gb),
    field("fps", &Self::fps),
    field("render_skipped_pct", &Self::render_skipped_pct),
    field("encoder_skipped_pct", &Self::encoder_skipped_pct),
    field("dropped_pct", &Self::dropped_pct),
    field("bitrate_kbps", &Self::bitrate_kbps),
    field("warnings", &Self::warnings))

[[nodiscard]] json::Value serialize_health_sample(const HealthSample& sample);

}  // namespace qv::show
