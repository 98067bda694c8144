#include "qv/core/events/event_dedupe_key.hpp"

#include <functional>
#include <string_view>
#include <type_traits>

namespace qv {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

class Fnv {
 public:
  void text(std::string_view bytes) {
    for (const char c : bytes) byte(static_cast<unsigned char>(c));
  }
  void number(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
  }
  void number32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
  }
  // Keeps neighbouring fields from running into each other.
  void end() { byte(0xFF); }

  [[nodiscard]] std::uint64_t value() const { return h_; }

 private:
  void byte(unsigned char b) {
    h_ ^= b;
    h_ *= kFnvPrime;
  }
  std::uint64_t h_ = kFnvOffset;
};

void add_person(Fnv& h, const Actor& a) {
  if (a.id) h.text(*a.id);
  h.end();
  h.text(a.login ? std::string_view(*a.login) : std::string_view(a.display_name));
  h.end();
}

void add_details(Fnv& h, const EventKind& kind) {
  std::visit(
      [&](const auto& k) {
        using K = std::remove_cvref_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::ChatMessage>) {
          h.text(k.content.text);
          h.end();
        } else if constexpr (std::is_same_v<K, kinds::Raid>) {
          h.number32(k.viewers);
          h.end();
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          h.number32(k.count);
          h.end();
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          h.number(k.value.amount);
          h.end();
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          h.number(static_cast<std::uint64_t>(k.money.minor));
          h.end();
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          h.text(k.payment_ref);
          h.end();
          h.number(static_cast<std::uint64_t>(k.money.minor));
          h.end();
        }
      },
      kind);
}

// The kinds whose identity includes the person they are about.
bool has_person(EventType t) {
  switch (t) {
    case EventType::ChatMessage:
    case EventType::UserMessagesCleared:
    case EventType::Follow:
    case EventType::Raid:
    case EventType::Subscription:
    case EventType::GiftBatch:
    case EventType::PlatformGift:
    case EventType::PaidMessage:
    case EventType::Tip:
    case EventType::RewardRedemption:
    case EventType::Ban:
    case EventType::Unban:
      return true;
    default:
      return false;
  }
}

}  // namespace

DedupeKey event_identity_key(const Event& e) {
  if (e.source_id && !e.source_id->empty()) return DedupeKey{e.platform, false, *e.source_id, 0};
  Fnv h;
  const EventType type = event_type(e.kind);
  h.text(event_type_name(type));
  h.end();
  if (has_person(type)) {
    if (const Actor* person = event_actor(e.kind)) add_person(h, *person);
  }
  add_details(h, e.kind);
  h.number(static_cast<std::uint64_t>(e.occurred_at / 1000));  // truncated toward zero
  return DedupeKey{e.platform, true, {}, h.value()};
}

std::size_t DedupeKeyHash::operator()(const DedupeKey& k) const noexcept {
  if (k.hashed) return static_cast<std::size_t>(k.hash ^ static_cast<std::uint64_t>(k.platform));
  return std::hash<std::string>{}(k.id) ^ (static_cast<std::size_t>(k.platform) * 0x9e3779b97f4a7c15ULL);
}

}  // namespace qv
