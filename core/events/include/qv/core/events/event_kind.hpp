#pragma once
// What happened on a platform or in the program: 22 kinds, each with its own members,
// as one object tagged by `type` (tag first in text; the tag may stand anywhere when
// read). The store keeps it as compact text; frames and answers carry its value tree.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/connector_status.hpp"
#include "qv/core/events/content.hpp"
#include "qv/core/events/event_enums.hpp"
#include "qv/core/events/money.hpp"
#include "qv/core/events/platform_value.hpp"
#include "qv/core/events/tier.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv {

namespace kinds {

#define QV_EVENT_KIND_EQ(T) friend bool operator==(const T&, const T&) = default;

struct ChatMessage {
  Actor actor;
  Content content;
  std::optional<std::string> reply_to;  // the platform's id of the message answered
  bool is_action = false;
  QV_EVENT_KIND_EQ(ChatMessage)
};
QV_JSON_RECORD_NAMED(ChatMessage, "EventKind::ChatMessage", field("actor", &Self::actor),
                     field("content", &Self::content), field("reply_to", &Self::reply_to),
                     field("is_action", &Self::is_action))

struct MessageDeleted {
  std::string message_id;
  QV_EVENT_KIND_EQ(MessageDeleted)
};
QV_JSON_RECORD_NAMED(MessageDeleted, "EventKind::MessageDeleted", field("message_id", &Self::message_id))

struct UserMessagesCleared {
  Actor target;
  QV_EVENT_KIND_EQ(UserMessagesCleared)
};
QV_JSON_RECORD_NAMED(UserMessagesCleared, "EventKind::UserMessagesCleared", field("target", &Self::target))

struct Follow {
  Actor actor;
  QV_EVENT_KIND_EQ(Follow)
};
QV_JSON_RECORD_NAMED(Follow, "EventKind::Follow", field("actor", &Self::actor))

struct Raid {
  Actor from;
  std::uint32_t viewers = 0;
  QV_EVENT_KIND_EQ(Raid)
};
QV_JSON_RECORD_NAMED(Raid, "EventKind::Raid", field("from", &Self::from), field("viewers", &Self::viewers))

struct ViewerCount {
  std::uint64_t count = 0;
  QV_EVENT_KIND_EQ(ViewerCount)
};
QV_JSON_RECORD_NAMED(ViewerCount, "EventKind::ViewerCount", field("count", &Self::count))

struct Subscription {
  Actor actor;
  Tier tier;
  std::uint32_t months = 0;  // in all
  std::optional<Content> message;
  std::optional<Actor> gifted_by;  // none for a subscription the viewer bought
  QV_EVENT_KIND_EQ(Subscription)
};
QV_JSON_RECORD_NAMED(Subscription, "EventKind::Subscription", field("actor", &Self::actor), field("tier", &Self::tier),
                     field("months", &Self::months), field("message", &Self::message),
                     field("gifted_by", &Self::gifted_by))

struct GiftBatch {
  Actor gifter;  // anonymous for an anonymous gift
  Tier tier;
  std::uint32_t count = 0;
  QV_EVENT_KIND_EQ(GiftBatch)
};
QV_JSON_RECORD_NAMED(GiftBatch, "EventKind::GiftBatch", field("gifter", &Self::gifter), field("tier", &Self::tier),
                     field("count", &Self::count))

struct PlatformGift {
  Actor actor;
  PlatformValue value;
  std::optional<Content> message;
  QV_EVENT_KIND_EQ(PlatformGift)
};
QV_JSON_RECORD_NAMED(PlatformGift, "EventKind::PlatformGift", field("actor", &Self::actor),
                     field("value", &Self::value), field("message", &Self::message))

struct PaidMessage {
  Actor actor;
  Money money;
  std::optional<Content> content;
  std::optional<std::string> sticker_url;
  QV_EVENT_KIND_EQ(PaidMessage)
};
QV_JSON_RECORD_NAMED(PaidMessage, "EventKind::PaidMessage", field("actor", &Self::actor), field("money", &Self::money),
                     field("content", &Self::content), field("sticker_url", &Self::sticker_url))

struct Tip {
  Actor actor;
  Money money;
  std::optional<std::string> message;  // plain text
  PaymentProvider provider = PaymentProvider::Razorpay;
  std::string payment_ref;
  PaymentStatus status = PaymentStatus::Pending;
  QV_EVENT_KIND_EQ(Tip)
};
QV_JSON_RECORD_NAMED(Tip, "EventKind::Tip", field("actor", &Self::actor), field("money", &Self::money),
                     field("message", &Self::message), field("provider", &Self::provider),
                     field("payment_ref", &Self::payment_ref), field("status", &Self::status))

struct Reversal {
  std::string original_source_id;  // the source id of the tip or paid event taken back
  ReversalReason reason = ReversalReason::Refund;
  QV_EVENT_KIND_EQ(Reversal)
};
QV_JSON_RECORD_NAMED(Reversal, "EventKind::Reversal", field("original_source_id", &Self::original_source_id),
                     field("reason", &Self::reason))

struct RewardRedemption {
  Actor actor;
  std::string reward;
  std::uint64_t cost = 0;  // channel points
  std::optional<std::string> input;
  QV_EVENT_KIND_EQ(RewardRedemption)
};
QV_JSON_RECORD_NAMED(RewardRedemption, "EventKind::RewardRedemption", field("actor", &Self::actor),
                     field("reward", &Self::reward), field("cost", &Self::cost), field("input", &Self::input))

struct Ban {
  Actor target;
  std::optional<std::string> reason;
  std::optional<std::int64_t> until;  // kept as the connector gave it
  QV_EVENT_KIND_EQ(Ban)
};
QV_JSON_RECORD_NAMED(Ban, "EventKind::Ban", field("target", &Self::target), field("reason", &Self::reason),
                     field("until", &Self::until))

struct Unban {
  Actor target;
  QV_EVENT_KIND_EQ(Unban)
};
QV_JSON_RECORD_NAMED(Unban, "EventKind::Unban", field("target", &Self::target))

struct ModeChanged {
  ChatMode mode = ChatMode::FollowersOnly;
  bool enabled = false;
  QV_EVENT_KIND_EQ(ModeChanged)
};
QV_JSON_RECORD_NAMED(ModeChanged, "EventKind::ModeChanged", field("mode", &Self::mode),
                     field("enabled", &Self::enabled))

struct StreamOnline {
  std::optional<std::string> title;
  QV_EVENT_KIND_EQ(StreamOnline)
};
QV_JSON_RECORD_NAMED(StreamOnline, "EventKind::StreamOnline", field("title", &Self::title))

struct StreamOffline {
  QV_EVENT_KIND_EQ(StreamOffline)
};
QV_JSON_RECORD_NAMED(StreamOffline, "EventKind::StreamOffline")

struct AdBreak {
  std::uint32_t seconds = 0;
  QV_EVENT_KIND_EQ(AdBreak)
};
QV_JSON_RECORD_NAMED(AdBreak, "EventKind::AdBreak", field("seconds", &Self::seconds))

struct NativePoll {
  std::string poll_id;
  std::vector<std::uint64_t> counts;  // in the order of the poll's choices
  bool ended = false;
  QV_EVENT_KIND_EQ(NativePoll)
};
QV_JSON_RECORD_NAMED(NativePoll, "EventKind::NativePoll", field("poll_id", &Self::poll_id),
                     field("counts", &Self::counts), field("ended", &Self::ended))

// Its status's `state` and members stand beside the event's `type`.
struct Connector {
  ConnectorStatus status;
  QV_EVENT_KIND_EQ(Connector)
};

struct Unknown {
  std::string name;  // the platform's name of an event without a kind of its own
  QV_EVENT_KIND_EQ(Unknown)
};
QV_JSON_RECORD_NAMED(Unknown, "EventKind::Unknown", field("name", &Self::name))

#undef QV_EVENT_KIND_EQ

}  // namespace kinds

using EventKind =
    std::variant<kinds::ChatMessage, kinds::MessageDeleted, kinds::UserMessagesCleared, kinds::Follow, kinds::Raid,
                 kinds::ViewerCount, kinds::Subscription, kinds::GiftBatch, kinds::PlatformGift, kinds::PaidMessage,
                 kinds::Tip, kinds::Reversal, kinds::RewardRedemption, kinds::Ban, kinds::Unban, kinds::ModeChanged,
                 kinds::StreamOnline, kinds::StreamOffline, kinds::AdBreak, kinds::NativePoll, kinds::Connector,
                 kinds::Unknown>;
static_assert(std::variant_size_v<EventKind> == kEventTypeCount);

namespace kinds {
QV_JSON_TAGGED(EventKind, "EventKind", "type", "chat_message", "message_deleted", "user_messages_cleared", "follow",
               "raid", "viewer_count", "subscription", "gift_batch", "platform_gift", "paid_message", "tip",
               "reversal", "reward_redemption", "ban", "unban", "mode_changed", "stream_online", "stream_offline",
               "ad_break", "native_poll", "connector", "unknown")
}  // namespace kinds

[[nodiscard]] inline EventType event_type(const EventKind& k) { return static_cast<EventType>(k.index()); }

// The person of a kind: `actor`, `target` (cleared, ban, unban), `from` (raid) or
// `gifter` (gift batch); null for the kinds without one.
[[nodiscard]] const Actor* event_actor(const EventKind& k);

// The stored form: compact text, `type` first, every member written (none as null).
[[nodiscard]] std::string write_event_kind(const EventKind& k);
// Reads the stored form (object or array); only whitespace may follow the value.
[[nodiscard]] Result<EventKind, json::Error> read_event_kind(std::string_view text);
// The value tree frames and answers carry under `kind` (members in key order).
[[nodiscard]] json::Value event_kind_to_value(const EventKind& k);

// Reads the value of `type` (or the array form's first element) from text: only a
// string naming one of the 22 kinds is a tag.
[[nodiscard]] bool read_event_kind_tag(json::TextReader& in, EventType& out);

}  // namespace qv

namespace qv::json {

template <>
struct Codec<qv::kinds::Connector> {
  using Status = qv::ConnectorStatus;
  static std::string expected() { return Codec<Status>::expected(); }
  template <class Node>
  static bool read(TreeReader& in, const Node& n, qv::kinds::Connector& out) {
    return Codec<Status>::read(in, n, out.status);
  }
  static void write_members(Writer& w, const qv::kinds::Connector& c) {
    w.key(tagged_of<Status>.tag);
    w.string(tagged_of<Status>.names[c.status.index()]);
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::write_members(w, alt); }, c.status);
  }
  static void add_members(Object& o, const qv::kinds::Connector& c) {
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::add_members(o, alt); }, c.status);
    o.insert_or_assign(std::string(tagged_of<Status>.tag), Value(tagged_of<Status>.names[c.status.index()]));
  }
};

}  // namespace qv::json
