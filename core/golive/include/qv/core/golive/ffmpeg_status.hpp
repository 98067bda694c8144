#pragma once
// Whether the FFmpeg program the encoders need is ready. Tagged by `state`; written into
// answers only.
#include <cstdint>
#include <string>
#include <variant>

#include "qv/json/read.hpp"

namespace qv::golive {

struct FfmpegReady {
  bool operator==(const FfmpegReady&) const = default;
};
QV_JSON_RECORD_NAMED(FfmpegReady, "FfmpegStatus::Ready")
struct FfmpegMissing {
  bool operator==(const FfmpegMissing&) const = default;
};
QV_JSON_RECORD_NAMED(FfmpegMissing, "FfmpegStatus::Missing")
struct FfmpegDownloading {
  std::uint8_t percent = 0;
  bool operator==(const FfmpegDownloading&) const = default;
};
QV_JSON_RECORD_NAMED(FfmpegDownloading, "FfmpegStatus::Downloading", field("percent", &Self::percent))
struct FfmpegFailed {
  std::string reason;
  bool operator==(const FfmpegFailed&) const = default;
};
QV_JSON_RECORD_NAMED(FfmpegFailed, "FfmpegStatus::Failed", field("reason", &Self::reason))
struct FfmpegUnsupported {
  bool operator==(const FfmpegUnsupported&) const = default;
};
QV_JSON_RECORD_NAMED(FfmpegUnsupported, "FfmpegStatus::Unsupported")

using FfmpegStatus = std::variant<FfmpegReady, FfmpegMissing, FfmpegDownloading, FfmpegFailed, FfmpegUnsupported>;
QV_JSON_TAGGED(FfmpegStatus, "FfmpegStatus", "state", "ready", "missing", "downloading", "failed", "unsupported")

[[nodiscard]] json::Value serialize_model_status(const FfmpegStatus& s);

}  // namespace qv::golive
