#pragma once
// The apply history: what each platform did with applied stream information
// (PlatformResult) and one whole apply (HistoryEntry). Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/settings/platform_error.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/json/read.hpp"

namespace qv::settings {

struct PlatformResult {
  Platform platform = Platform::Twitch;
  bool ok = false;
  std::vector<std::string> applied;
  std::vector<std::string> skipped;
  std::optional<PlatformError> error;
  // YouTube had no broadcast to take it: ok, no error, the information waits.
  bool waiting = false;
  std::optional<std::string> category;

  // A platform that refused: not ok, nothing applied, the notes so far kept.
  [[nodiscard]] static PlatformResult failed(Platform platform, std::vector<std::string> skipped, std::string code,
                                             std::string message, std::optional<std::string> hint);

  friend bool operator==(const PlatformResult&, const PlatformResult&) = default;
};
QV_JSON_RECORD(PlatformResult,
    field("platform", &Self::platform),
    field("ok", &Self::ok),
    field("applied", &Self::applied),
    field("skipped", &Self::skipped),
    field("error", &Self::error),
    field("waiting", &Self::waiting, defaulted, omit_if_false),
    field("category", &Self::category, defaulted, omit_if_none))

struct HistoryEntry {
  StreamInfo info;
  // When the apply finished, ms since 1970 UTC.
  std::int64_t at = 0;
  std::vector<PlatformResult> results;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};
QV_JSON_RECORD(HistoryEntry,
    field("info", &Self::info),
    field("at", &Self::at),
    field("results", &Self::results))

}  // namespace qv::settings
