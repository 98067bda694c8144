#include "qv/core/events/event_dedupe_key.hpp"

#include <functional>
#include <string_view>

namespace qv {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

void fnv_bytes(std::uint64_t& h, std::string_view bytes) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= kFnvPrime;
  }
}

void fnv_u64(std::uint64_t& h, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= kFnvPrime;
  }
}

// Floor division, so times before 1970 still group into whole seconds.
std::int64_t whole_seconds(std::int64_t ms) {
  std::int64_t s = ms / 1000;
  if (ms % 1000 < 0) --s;
  return s;
}

}  // namespace

DedupeKey event_dedupe_key(const Event& e) {
  if (e.source_id && !e.source_id->empty()) return DedupeKey{e.platform, false, *e.source_id, 0};
  // The stored form carries the kind's tag and its actor, amounts and text; a
  // separator byte keeps the fields from running into each other.
  std::uint64_t h = kFnvOffset;
  fnv_bytes(h, platform_name(e.platform));
  fnv_bytes(h, std::string_view("\0", 1));
  fnv_bytes(h, write_event_kind(e.kind));
  fnv_bytes(h, std::string_view("\0", 1));
  fnv_u64(h, static_cast<std::uint64_t>(whole_seconds(e.occurred_at)));
  return DedupeKey{e.platform, true, {}, h};
}

std::size_t DedupeKeyHash::operator()(const DedupeKey& k) const noexcept {
  if (k.hashed) return static_cast<std::size_t>(k.hash ^ static_cast<std::uint64_t>(k.platform));
  return std::hash<std::string>{}(k.id) ^ (static_cast<std::size_t>(k.platform) * 0x9e3779b97f4a7c15ULL);
}

}  // namespace qv
