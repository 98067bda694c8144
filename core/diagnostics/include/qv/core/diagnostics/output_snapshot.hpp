#pragma once
// The output settings as they stood before an automatic configuration applied new ones,
// and the journal `auto-config-pending.json` that keeps them until the user confirms.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/result.hpp"
#include "qv/core/settings/pair.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

// Scaled output size: width first.
using Scale = settings::Pair<std::uint32_t, std::uint32_t>;

// What the automatic configuration ran for.
enum class AutoConfigMode : std::uint8_t { Stream, Record };
QV_JSON_ENUM(AutoConfigMode, "stream", "record")

struct OutputSnapshot {
  std::string encoder;
  std::optional<std::string> video_encoder;
  json::Object encoder_settings;  // the encoder's own settings, values as given
  std::optional<Scale> scale;     // none when the output is not scaled
  std::uint32_t fps = 0;
  std::uint32_t video_kbps = 0;
  bool operator==(const OutputSnapshot&) const = default;
};
QV_JSON_RECORD(OutputSnapshot,
               field("encoder", &Self::encoder),
               field("video_encoder", &Self::video_encoder),
               field("encoder_settings", &Self::encoder_settings),
               field("scale", &Self::scale),
               field("fps", &Self::fps),
               field("video_kbps", &Self::video_kbps))

inline constexpr std::string_view kPendingApplyFile = "auto-config-pending.json";
inline constexpr std::uint32_t kPendingApplyVersion = 1;

struct PendingApply {
  std::uint32_t version = kPendingApplyVersion;
  OutputSnapshot snapshot;
  AutoConfigMode mode = AutoConfigMode::Stream;
  std::string applied_label;
  std::uint64_t saved_at_ms = 0;  // ms since the Unix epoch
  bool operator==(const PendingApply&) const = default;
};
QV_JSON_RECORD(PendingApply,
               field("version", &Self::version),
               field("snapshot", &Self::snapshot),
               field("mode", &Self::mode),
               field("applied_label", &Self::applied_label),
               field("saved_at_ms", &Self::saved_at_ms))

// The whole journal text (or its .bak copy); any error leaves nothing to restore.
[[nodiscard]] Result<PendingApply, json::Error> read_pending_apply(std::string_view text);
// The journal's pretty text, as it is saved.
[[nodiscard]] std::string write_pending_apply(const PendingApply& p);

}  // namespace qv::diagnostics
