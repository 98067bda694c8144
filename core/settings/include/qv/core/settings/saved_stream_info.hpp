#pragma once
// The stream-information settings row `stream_info`: the presets, the apply history
// (newest first) and the information waiting for YouTube's next broadcast.
// Plain value; any thread.
#include <cstddef>
#include <optional>
#include <vector>

#include "qv/core/settings/apply_history.hpp"
#include "qv/core/settings/preset.hpp"
#include "qv/core/settings/stream_info.hpp"
#include "qv/json/read.hpp"

namespace qv::settings {

struct Saved {
  static constexpr std::size_t kHistoryLimit = 20;

  std::vector<Preset> presets;
  std::vector<HistoryEntry> history;
  std::optional<StreamInfo> youtube_pending;

  // Puts entry first and keeps the newest kHistoryLimit entries.
  void push_history(HistoryEntry entry);

  friend bool operator==(const Saved&, const Saved&) = default;
};
QV_JSON_RECORD(Saved,
    field("presets", &Self::presets, defaulted),
    field("history", &Self::history, defaulted),
    field("youtube_pending", &Self::youtube_pending, defaulted))

}  // namespace qv::settings
