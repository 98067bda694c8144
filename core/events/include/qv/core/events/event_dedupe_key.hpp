#pragma once
// What makes two deliveries of an event "the same": the platform's own id, or a
// content hash when the platform gives none. Pure; any thread.
#include <cstdint>
#include <string>

#include "qv/core/events/event.hpp"

namespace qv {

struct DedupeKey {
  Platform platform = Platform::Twitch;
  bool hashed = false;     // true: `hash` stands for the content; `id` is empty
  std::string id;          // the platform's own event id
  std::uint64_t hash = 0;  // FNV-1a over the kind's stored form and the whole second

  friend bool operator==(const DedupeKey&, const DedupeKey&) = default;
};

[[nodiscard]] DedupeKey event_dedupe_key(const Event& e);

struct DedupeKeyHash {
  [[nodiscard]] std::size_t operator()(const DedupeKey& k) const noexcept;
};

}  // namespace qv
