#pragma once
// Row readers: small functions from one result row to one record. They hold no lock
// and open no transaction; the caller runs the statement on whatever connection it has.
// A column that does not convert fails the row, and collect_rows turns the first such
// failure into the failure of the whole read (no partial list). Pure; any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/studio/stream_marker.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/sql_value.hpp"

namespace qv::store {

template <class T>
using RowResult = Result<T, StoreError>;

// Applies `read` to each row in order; the first failure ends the read with it.
template <class T, class Read>
[[nodiscard]] RowResult<std::vector<T>> collect_rows(const std::vector<Row>& rows, Read&& read) {
  std::vector<T> out;
  out.reserve(rows.size());
  for (const auto& r : rows) {
    auto v = read(r);
    if (!v) return fail(std::move(v).error());
    out.push_back(std::move(*v));
  }
  return out;
}

// A 32-bit integer: INTEGER within the signed 32-bit range.
[[nodiscard]] RowResult<std::int32_t> read_int32(const Row& row, std::size_t column);

// A closed name set read by name: the text read as a JSON string of the set's names.
[[nodiscard]] RowResult<Platform> read_platform(const Row& row, std::size_t column);
[[nodiscard]] RowResult<EventOrigin> read_origin(const Row& row, std::size_t column);

// The two shapes of event statements: the same eight columns in different positions.
enum class EventColumns {
  // id, platform, source_id, origin, occurred_at, received_at, data, seq
  Recent,
  // seq, id, platform, source_id, origin, occurred_at, received_at, data
  Page,
};
inline constexpr std::string_view kRecentEventColumns =
    "id, platform, source_id, origin, occurred_at, received_at, data, seq";
inline constexpr std::string_view kPageEventColumns =
    "seq, id, platform, source_id, origin, occurred_at, received_at, data";

// The event envelope and kind; channel, raw payload and the moderation flags stay empty.
[[nodiscard]] RowResult<Event> read_event(const Row& row, EventColumns shape);

// Column 0 as text (ids, names, column names via `column`).
[[nodiscard]] RowResult<std::string> read_text_column(const Row& row, std::size_t column = 0);

// (text, integer) pairs: counters, goal contributions.
struct TextAmount {
  std::string text;
  std::int64_t amount = 0;
  friend bool operator==(const TextAmount&, const TextAmount&) = default;
};
[[nodiscard]] RowResult<TextAmount> read_text_amount(const Row& row);

// (text, text) pairs: documents kept unparsed for an update.
struct TextPair {
  std::string first;
  std::string second;
  friend bool operator==(const TextPair&, const TextPair&) = default;
};
[[nodiscard]] RowResult<TextPair> read_text_pair(const Row& row);

// One chatter of a period's top list.
struct TopChatter {
  Platform platform = Platform::Twitch;
  std::string name;
  std::uint64_t messages = 0;
  friend bool operator==(const TopChatter&, const TopChatter&) = default;
};
// platform, name (absent gives ""), messages (below 0 gives 0).
[[nodiscard]] RowResult<TopChatter> read_top_chatter(const Row& row);

// A moderator seen in chat: platform and name.
struct ChatModerator {
  Platform platform = Platform::Twitch;
  std::string name;
  friend bool operator==(const ChatModerator&, const ChatModerator&) = default;
};
[[nodiscard]] RowResult<ChatModerator> read_chat_moderator(const Row& row);

// A stream marker (id, at, stream_started_at, kind, label, platform, clip). A kind name
// outside the set reads as manual and an unknown platform as none; offset_ms is at minus
// the stream start, held at 0, and absent without a start.
[[nodiscard]] RowResult<studio::StreamMarker> read_stream_marker(const Row& row);

// An HTTP status kept as an integer; a value outside 0..65535 reads as 0.
[[nodiscard]] RowResult<std::uint16_t> read_status(const Row& row, std::size_t column);

// Any row as a JSON object, one member per column named by `columns`: NULL and BLOB give
// null, INTEGER an integer, REAL a number (null when not finite), TEXT a string (text
// that is not UTF-8 fails).
[[nodiscard]] RowResult<json::Object> read_generic_row(const Row& row, const std::vector<std::string>& columns);

}  // namespace qv::store
