#pragma once
// EngineStats: how the studio's own engine is doing (load, frame rate, frames drawn,
// encoded and missed, devices restarted). Only written, as a value (keys sorted); the
// live watch reads members back by key. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

// A device that stopped sending and was started again, and how often.
struct RestartCount {
  std::string name;
  std::uint32_t count = 0;

  friend bool operator==(const RestartCount&, const RestartCount&) = default;
};
QV_JSON_RECORD(RestartCount,
    field("name", &Self::name),
    field("count", &Self::count))

struct EngineStats {
  // Processor use, percent.
  double cpu = 0;
  double fps = 0;
  // Time to draw one frame.
  double frame_ms = 0;
  // Frames drawn late.
  std::uint32_t lagged = 0;
  std::uint32_t frames = 0;
  std::uint64_t memory_mb = 0;
  // Frames the encoder skipped.
  std::uint32_t skipped = 0;
  std::uint32_t encoded = 0;
  // Faults in single sources caught without stopping the rest.
  std::uint32_t recovered = 0;
  std::uint32_t restarts = 0;
  std::vector<RestartCount> restarted;
  double encode_ms = 0;
  // Wall-clock Unix milliseconds, compared with now by the live watch.
  std::uint64_t encoding_ms = 0;
  std::uint32_t missed_render = 0;
  std::uint32_t missed_encode = 0;
  std::uint32_t missed_gpu = 0;
  // None when the GPU's load is not known.
  std::optional<double> gpu_pct;
  std::optional<std::string> gpu_warning;
  std::optional<std::string> missed_reason;
  std::optional<std::string> missed_detail;
  // The missed-frames window, as its own writer builds it.
  json::Value missed_recent;

  [[nodiscard]] json::Value serialize() const;
};
QV_JSON_RECORD(EngineStats,
    field("cpu", &Self::cpu),
    field("fps", &Self::fps),
    field("frame_ms", &Self::frame_ms),
    field("lagged", &Self::lagged),
    field("frames", &Self::frames),
    field("memory_mb", &Self::memory_mb),
    field("skipped", &Self::skipped),
    field("encoded", &Self::encoded),
    field("recovered", &Self::recovered),
    field("restarts", &Self::restarts),
    field("restarted", &Self::restarted, omit_if_empty),
    field("encode_ms", &Self::encode_ms),
    field("encoding_ms", &Self::encoding_ms),
    field("missed_render", &Self::missed_render, defaults_to(0u), omit_if_default),
    field("missed_encode", &Self::missed_encode, defaults_to(0u), omit_if_default),
    field("missed_gpu", &Self::missed_gpu, defaults_to(0u), omit_if_default),
    field("gpu_pct", &Self::gpu_pct, omit_if_none),
    field("gpu_warning", &Self::gpu_warning, omit_if_none),
    field("missed_reason", &Self::missed_reason, omit_if_none),
    field("missed_detail", &Self::missed_detail, omit_if_none),
    field("missed_recent", &Self::missed_recent))

}  // namespace qv::studio
