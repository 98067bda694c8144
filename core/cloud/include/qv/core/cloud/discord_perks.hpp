#pragma once
// The Discord perks document of the settings row "discord_vexa": notices waiting for
// the relay (perk events and stream ends), the live runs being watched and the next
// sequence number. Plain values; any thread.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "qv/json/containers.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::cloud::perks {

inline constexpr std::string_view kSettingsKey = "discord_vexa";

struct LiveRun {
  std::int64_t started_at = 0;
  std::uint64_t peak = 0;
  std::int64_t seen_at = 0;

  friend bool operator==(const LiveRun&, const LiveRun&) = default;
};
QV_JSON_RECORD(LiveRun, field("started_at", &Self::started_at, defaulted), field("peak", &Self::peak, defaulted),
               field("seen_at", &Self::seen_at, defaulted))

// One notice for the Discord bot, kept whole until the relay takes it.
struct Queued {
  std::uint64_t seq = 0;
  json::Value event;

  friend bool operator==(const Queued&, const Queued&) = default;
};
QV_JSON_RECORD(Queued, field("seq", &Self::seq), field("event", &Self::event))

struct Saved {
  bool go_live = false;
  std::deque<Queued> queue;          // perk events, oldest first
  std::deque<Queued> ends;           // stream ends, oldest first
  std::map<std::string, LiveRun> live;  // by run key
  std::uint64_t next_seq = 0;

  friend bool operator==(const Saved&, const Saved&) = default;
};
QV_JSON_RECORD_NAMED(Saved, "Saved", field("go_live", &Self::go_live, defaulted),
                     field("queue", &Self::queue, defaulted), field("ends", &Self::ends, defaulted),
                     field("live", &Self::live, defaulted), field("next_seq", &Self::next_seq, defaulted))

[[nodiscard]] std::string write_perks(const Saved& saved);
[[nodiscard]] Result<Saved, json::Error> read_perks(std::string_view text);

}  // namespace qv::cloud::perks
