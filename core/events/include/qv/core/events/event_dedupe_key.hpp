#pragma once
// What makes two deliveries of an event "the same": the platform's own id, or a
// digest of what the event says and the second it happened in when the platform
// gives no id. Pure; any thread.
#include <cstdint>
#include <string>

#include "qv/core/events/event.hpp"

namespace qv {

struct DedupeKey {
  Platform platform = Platform::Twitch;
  bool hashed = false;     // true: `hash` stands for the content; `id` is empty
  std::string id;          // the platform's own event id
  std::uint64_t hash = 0;  // FNV-1a over the kind, its person and details, and the second

  friend bool operator==(const DedupeKey&, const DedupeKey&) = default;
};

using EventIdentityKey = DedupeKey;

// The source id when it is set and not empty; otherwise the 64-bit FNV-1a digest of the
// kind's name, the person the event is about (platform id, then login or display name),
// the kind's distinguishing numbers or text, and the time in whole seconds.
[[nodiscard]] DedupeKey event_identity_key(const Event& e);
[[nodiscard]] inline DedupeKey event_dedupe_key(const Event& e) { return event_identity_key(e); }

struct DedupeKeyHash {
  [[nodiscard]] std::size_t operator()(const DedupeKey& k) const noexcept;
};

}  // namespace qv
