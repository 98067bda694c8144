#pragma once
// The small name sets of the event record: the event's kind (its `type` tag), how it
// reached the program, the tip vocabulary and the chat modes. Values follow the
// declared order, which is also the order errors list the names in. Any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/json/enum.hpp"

namespace qv {

// The 22 kinds of EventKind, in its alternative order (EventKind::index()).
enum class EventType : std::uint8_t {
  ChatMessage,
  MessageDeleted,
  UserMessagesCleared,
  Follow,
  Raid,
  ViewerCount,
  Subscription,
  GiftBatch,
  PlatformGift,
  PaidMessage,
  Tip,
  Reversal,
  RewardRedemption,
  Ban,
  Unban,
  ModeChanged,
  StreamOnline,
  StreamOffline,
  AdBreak,
  NativePoll,
  Connector,
  Unknown,
};
QV_JSON_ENUM(EventType, "chat_message", "message_deleted", "user_messages_cleared", "follow", "raid", "viewer_count",
             "subscription", "gift_batch", "platform_gift", "paid_message", "tip", "reversal", "reward_redemption",
             "ban", "unban", "mode_changed", "stream_online", "stream_offline", "ad_break", "native_poll",
             "connector", "unknown")
inline constexpr std::size_t kEventTypeCount = 22;

// The `type` string of a kind: "chat_message" ... "unknown".
[[nodiscard]] std::string_view event_type_name(EventType t);
// Exact, case-sensitive match of one of the 22 names.
[[nodiscard]] std::optional<EventType> event_type_from_name(std::string_view name);

// How the event reached the program. Stored bare in the `origin` column.
enum class EventOrigin : std::uint8_t { Live, Backfill, Replay, Test };
QV_JSON_ENUM(EventOrigin, "live", "backfill", "replay", "test")

enum class PaymentProvider : std::uint8_t { Razorpay, Stripe, Paypal, KoFi };
QV_JSON_ENUM(PaymentProvider, "razorpay", "stripe", "paypal", "ko_fi")

// Only Captured means the money arrived.
enum class PaymentStatus : std::uint8_t { Pending, Captured, Refunded, Disputed };
QV_JSON_ENUM(PaymentStatus, "pending", "captured", "refunded", "disputed")
using TipStatus = PaymentStatus;

enum class ReversalReason : std::uint8_t { Refund, Chargeback, Cancelled };
QV_JSON_ENUM(ReversalReason, "refund", "chargeback", "cancelled")

enum class ChatMode : std::uint8_t { FollowersOnly, SubscribersOnly, EmoteOnly, Slow, UniqueChat };
QV_JSON_ENUM(ChatMode, "followers_only", "subscribers_only", "emote_only", "slow", "unique_chat")

}  // namespace qv
