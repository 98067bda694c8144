#pragma once
// The event log: every normalised event stored at most once, old chat pruned, the two
// moderation flags (hidden, held), and the event queries the engine needs. Writes are
// one write transaction each; reads run on a reader connection. Blocking; any thread
// (normally the blocking pool).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/rows/row_readers.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {

template <class T>
using EventResult = Result<T, StoreError>;

// The kinds that count as support for a stream, in this order.
inline constexpr std::array<std::string_view, 8> SUPPORT_EVENT_KINDS{
    "follow", "subscription", "gift_batch", "tip", "paid_message", "platform_gift", "raid", "reversal"};

inline constexpr std::int64_t kDayMs = 86'400'000;

// --- writes ---------------------------------------------------------------------------

// The new row's seq; none for a test event (nothing written, no lock taken) or an event
// already stored by id or by (platform, source id).
[[nodiscard]] EventResult<std::optional<std::uint64_t>> insert_event(Db& db, const Event& event);
// Deletes chat messages received before now - days; the number deleted.
[[nodiscard]] EventResult<std::uint64_t> prune_chat(Db& db, std::uint32_t days, std::int64_t now = now_ms());
// Hides a user's visible chat received at or after `since`; the number hidden.
[[nodiscard]] EventResult<std::uint64_t> hide_recent_chat(Db& db, Platform platform, std::string_view user_id,
                                                          std::int64_t since);
// Whether a visible event with that platform message id became hidden.
[[nodiscard]] EventResult<bool> hide_by_source(Db& db, Platform platform, std::string_view source_id);
// Holds (and hides) the event; false only when no such event is stored.
[[nodiscard]] EventResult<bool> hold_event(Db& db, std::string_view event_id);
// Releases a held event (unhiding it when asked) and reads it back after the commit;
// none when the event was not held.
[[nodiscard]] EventResult<std::optional<Event>> release_held(Db& db, std::string_view event_id, bool unhide);

// --- reads ----------------------------------------------------------------------------

struct ChatActivity {
  std::uint64_t messages = 0;
  std::vector<TopChatter> top;
  friend bool operator==(const ChatActivity&, const ChatActivity&) = default;
};

[[nodiscard]] EventResult<std::optional<std::int64_t>> last_stream_online(Db& db);
[[nodiscard]] EventResult<std::optional<std::int64_t>> last_stream_offline_since(Db& db, std::int64_t since);
// Live chat in [from, to): the message count and the top chatters (broadcaster and bots
// left out), most messages first, then whose last message is newer.
[[nodiscard]] EventResult<ChatActivity> chat_activity(Db& db, std::int64_t from, std::int64_t to, std::uint32_t limit);
// Non-bot moderators who chatted visibly in [from, to), one per platform and lower-cased
// name; the limit is held to 1..200.
[[nodiscard]] EventResult<std::vector<ChatModerator>> chat_moderators(Db& db, std::int64_t from, std::int64_t to,
                                                                      std::uint64_t limit);
// Live support events since a time, oldest first, at most 5000.
[[nodiscard]] EventResult<std::vector<Event>> support_events_since(Db& db, std::int64_t since);
[[nodiscard]] EventResult<std::optional<std::int64_t>> first_follow_at(Db& db, Platform platform,
                                                                       std::string_view user_id);
[[nodiscard]] EventResult<std::optional<std::string>> latest_event_id_by(Db& db, Platform platform,
                                                                         std::string_view user_id,
                                                                         std::string_view kind);
[[nodiscard]] EventResult<std::optional<Event>> latest_event_by(Db& db, Platform platform, std::string_view user_id,
                                                                std::string_view kind);
[[nodiscard]] EventResult<std::optional<Event>> visible_chat_message(Db& db, std::string_view event_id);
[[nodiscard]] EventResult<std::optional<std::uint64_t>> event_seq(Db& db, std::string_view event_id);
// Held event ids, oldest first.
[[nodiscard]] EventResult<std::vector<std::string>> held_event_ids(Db& db, std::uint32_t limit);
// The held events, oldest first; an id no longer found is skipped.
[[nodiscard]] EventResult<std::vector<Event>> held_events(Db& db, std::uint32_t limit);
// A page of history newest first, below `before` when given; an empty kind list matches
// every kind; the limit is held to 1..500.
[[nodiscard]] EventResult<std::vector<Event>> event_page(Db& db, std::optional<std::uint64_t> before,
                                                         const std::vector<std::string>& kinds, std::uint32_t limit,
                                                         bool visible_only);
// Hidden and held events included.
[[nodiscard]] EventResult<std::optional<Event>> event_by_id(Db& db, std::string_view event_id);

}  // namespace qv::store
