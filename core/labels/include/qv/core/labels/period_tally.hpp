#pragma once
// The figures of one period (a session, a month, all time) counted from live events:
// follows, subs, bits, raids, every counted tip and what each supporter gave. Plain
// data without locks; its owner serialises every change. Counters saturate.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/money.hpp"

namespace qv::labels {

// One counted tip or paid message.
struct TipRecord {
  std::string supporter_key;  // "anon:{n}" for an anonymous gift
  std::string name;           // "Anonymous" for an anonymous gift
  Money amount;
  std::optional<std::string> source_id;
  bool anonymous = false;
  friend bool operator==(const TipRecord&, const TipRecord&) = default;
};

struct SupporterTotals {
  std::string name;  // of the latest counted event
  // Summed per currency (exact code), in order of first appearance; never converted.
  std::vector<Money> amounts;
  std::uint64_t subs = 0;
  std::uint64_t bits = 0;
  std::uint64_t raids = 0;
  friend bool operator==(const SupporterTotals&, const SupporterTotals&) = default;
};

struct PeriodTally {
  std::vector<TipRecord> tips;  // in counting order
  std::set<std::string, std::less<>> seen_source_ids;
  std::map<std::string, SupporterTotals, std::less<>> supporters;
  std::uint64_t follows = 0;
  std::uint64_t subs = 0;
  std::uint64_t bits = 0;
  std::uint64_t raids = 0;
  std::uint64_t raid_viewers = 0;
  std::uint64_t anonymous_tips = 0;

  // Counts one event; anything but a live event changes nothing.
  void count_event(const Event& event);
  // Takes every tip with this source id back out; counters stay as they are.
  void reverse_tip(std::string_view source_id);
  [[nodiscard]] static PeriodTally from_events(std::span<const Event> events);

  friend bool operator==(const PeriodTally&, const PeriodTally&) = default;
};

// "{platform}:{id}", or "{platform}:name:{lower-cased display name}" without an id.
[[nodiscard]] std::string supporter_key(Platform platform, const Actor& actor);

// Adds into the entry of exactly that currency code, saturating, or appends a new one.
void add_money(std::vector<Money>& sums, const Money& amount);

}  // namespace qv::labels
