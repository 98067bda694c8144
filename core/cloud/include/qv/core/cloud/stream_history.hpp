#pragma once
// The stream history document of the settings row "history_upload": one running tally
// per platform and the uploads not yet taken by the relay, so a restart loses neither.
// Plain values; any thread.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "qv/json/containers.hpp"
#include "qv/core/cloud/history_upload.hpp"
#include "qv/core/events/money.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::cloud::history {

inline constexpr std::string_view kSettingsKey = "history_upload";

// The tally of the stream tracked on one platform. Counts are read as they stand; no
// member constrains another.
struct Track {
  std::string key;
  std::int64_t started_at = 0;
  std::optional<std::string> title;
  std::optional<std::string> category;
  std::uint64_t viewers = 0;
  std::uint64_t peak_viewers = 0;
  std::uint64_t viewer_sum = 0;
  std::uint64_t viewer_readings = 0;
  std::uint64_t chat_lines = 0;
  std::unordered_set<std::string> chatters;
  std::uint64_t new_chatters = 0;
  std::uint64_t follows = 0;
  std::uint64_t subs = 0;
  std::vector<Money> tips;
  std::map<std::string, std::uint64_t> platform_value;  // unit -> amount
  std::int64_t last_sample_at = 0;
  std::int64_t last_seen = 0;

  friend bool operator==(const Track&, const Track&) = default;
};
QV_JSON_RECORD(Track, field("key", &Self::key, defaulted), field("started_at", &Self::started_at, defaulted),
               field("title", &Self::title, defaulted), field("category", &Self::category, defaulted),
               field("viewers", &Self::viewers, defaulted), field("peak_viewers", &Self::peak_viewers, defaulted),
               field("viewer_sum", &Self::viewer_sum, defaulted),
               field("viewer_readings", &Self::viewer_readings, defaulted),
               field("chat_lines", &Self::chat_lines, defaulted), field("chatters", &Self::chatters, defaulted),
               field("new_chatters", &Self::new_chatters, defaulted), field("follows", &Self::follows, defaulted),
               field("subs", &Self::subs, defaulted), field("tips", &Self::tips, defaulted),
               field("platform_value", &Self::platform_value, defaulted),
               field("last_sample_at", &Self::last_sample_at, defaulted),
               field("last_seen", &Self::last_seen, defaulted))

struct Saved {
  std::map<std::string, Track> tracks;  // by platform name
  std::deque<Upload> queue;             // oldest first

  friend bool operator==(const Saved&, const Saved&) = default;
};
QV_JSON_RECORD_NAMED(Saved, "Saved", field("tracks", &Self::tracks, defaulted),
                     field("queue", &Self::queue, defaulted))

// The row's compact text, and its reader (the first error fails the whole document).
[[nodiscard]] std::string write_history(const Saved& saved);
[[nodiscard]] Result<Saved, json::Error> read_history(std::string_view text);

}  // namespace qv::cloud::history
