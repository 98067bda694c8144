#include "qv/store/rows/row_readers.hpp"

#include <cmath>
#include <limits>
#include <variant>

#include "qv/text/utf8.hpp"

namespace qv::store {

RowResult<std::int32_t> read_int32(const Row& row, std::size_t column) {
  auto v = QV_TRY(row.int64(column));
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    return fail(
        StoreError::Sql{0, "Integer " + std::to_string(v) + " out of range at index " + std::to_string(column)});
  }
  return static_cast<std::int32_t>(v);
}

RowResult<Platform> read_platform(const Row& row, std::size_t column) {
  auto p = platform_from_column(QV_TRY(row.text(column)));
  if (!p) return fail(conversion_error(column, p.error().text()));
  return *p;
}

RowResult<EventOrigin> read_origin(const Row& row, std::size_t column) {
  auto o = event_origin_from_column(QV_TRY(row.text(column)));
  if (!o) return fail(conversion_error(column, o.error().text()));
  return *o;
}

namespace {

struct EventPositions {
  std::size_t id, platform, source_id, origin, occurred_at, received_at, data, seq;
};
constexpr EventPositions kRecent{0, 1, 2, 3, 4, 5, 6, 7};
constexpr EventPositions kPage{1, 2, 3, 4, 5, 6, 7, 0};

}  // namespace

RowResult<Event> read_event(const Row& row, EventColumns shape) {
  const EventPositions& at = shape == EventColumns::Recent ? kRecent : kPage;
  Event e;
  e.id = QV_TRY(row.text(at.id));
  e.platform = QV_TRY(read_platform(row, at.platform));
  e.source_id = QV_TRY(row.opt_text(at.source_id));
  e.origin = QV_TRY(read_origin(row, at.origin));
  e.occurred_at = QV_TRY(row.int64(at.occurred_at));
  e.received_at = QV_TRY(row.int64(at.received_at));
  auto data = QV_TRY(row.text(at.data));
  auto kind = read_event_kind(data);
  if (!kind) return fail(conversion_error(at.data, kind.error().text_with_path()));
  e.kind = std::move(*kind);
  auto seq = QV_TRY(row.int64(at.seq));
  e.seq = seq < 0 ? 0 : static_cast<std::uint64_t>(seq);
  return e;
}

RowResult<std::string> read_text_column(const Row& row, std::size_t column) { return row.text(column); }

RowResult<TextAmount> read_text_amount(const Row& row) {
  TextAmount p;
  p.text = QV_TRY(row.text(0));
  p.amount = QV_TRY(row.int64(1));
  return p;
}

RowResult<TextPair> read_text_pair(const Row& row) {
  TextPair p;
  p.first = QV_TRY(row.text(0));
  p.second = QV_TRY(row.text(1));
  return p;
}

RowResult<TopChatter> read_top_chatter(const Row& row) {
  TopChatter t;
  t.platform = QV_TRY(read_platform(row, 0));
  t.name = QV_TRY(row.opt_text(1)).value_or("");
  auto n = QV_TRY(row.int64(2));
  t.messages = n < 0 ? 0 : static_cast<std::uint64_t>(n);
  return t;
}

RowResult<ChatModerator> read_chat_moderator(const Row& row) {
  ChatModerator m;
  m.platform = QV_TRY(read_platform(row, 0));
  m.name = QV_TRY(row.text(1));
  return m;
}

RowResult<studio::StreamMarker> read_stream_marker(const Row& row) {
  studio::StreamMarker m;
  m.id = QV_TRY(row.int64(0));
  m.at = QV_TRY(row.int64(1));
  if (auto started = QV_TRY(row.opt_int64(2))) {
    std::int64_t offset = 0;
    if (__builtin_sub_overflow(m.at, *started, &offset)) offset = std::numeric_limits<std::int64_t>::max();
    m.offset_ms = offset < 0 ? 0 : offset;
  }
  auto kind = json::read_value<studio::MarkerKind>(json::Value(QV_TRY(row.text(3))));
  m.kind = kind ? *kind : studio::MarkerKind::Manual;
  m.label = QV_TRY(row.text(4));
  if (auto platform = QV_TRY(row.opt_text(5))) m.platform = platform_from_name(*platform);
  m.clip = QV_TRY(row.int64(6)) != 0;
  return m;
}

RowResult<std::uint16_t> read_status(const Row& row, std::size_t column) {
  auto v = QV_TRY(row.int64(column));
  if (v < 0 || v > std::numeric_limits<std::uint16_t>::max()) return std::uint16_t{0};
  return static_cast<std::uint16_t>(v);
}

RowResult<json::Object> read_generic_row(const Row& row, const std::vector<std::string>& columns) {
  json::Object out;
  for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
    const SqlValue& v = row.at(i);
    json::Value value;
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      value = json::Value(*n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      if (std::isfinite(*d)) value = json::Value(*d);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      if (!is_valid_utf8(*s)) return fail(conversion_error(i, "invalid UTF-8"));
      value = json::Value(*s);
    }
    out.insert_or_assign(columns[i], std::move(value));
  }
  return out;
}

}  // namespace qv::store
