#include "qv/store/archive/tips_csv.hpp"

#include <array>
#include <initializer_list>

#include "qv/core/events/money_ops.hpp"
#include "qv/json/parse.hpp"

namespace qv::store {
namespace {

// The member reached by following `path` through objects, or null.
const json::Value* member_at(const json::Value& root, std::initializer_list<std::string_view> path) {
  const json::Value* v = &root;
  for (std::string_view key : path) {
    if (v->as_object() == nullptr) return nullptr;
    v = v->find(key);
    if (v == nullptr) return nullptr;
  }
  return v;
}

std::string text_at(const json::Value& root, std::initializer_list<std::string_view> path) {
  const json::Value* v = member_at(root, path);
  const std::string* s = v ? v->as_string() : nullptr;
  return s ? *s : std::string();
}

void append_line(std::string& out, const std::array<std::string, 8>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    out += csv_field(cells[i]);
  }
  out += '\n';
}

std::string tip_event_amount(const json::Value& data) {
  std::int64_t minor = 0;
  if (const json::Value* m = member_at(data, {"money", "minor"})) {
    if (const auto* i = m->as_i64()) {
      minor = *i;
    } else if (const auto* u = m->as_u64(); u && *u <= static_cast<std::uint64_t>(INT64_MAX)) {
      minor = static_cast<std::int64_t>(*u);
    }
  }
  const std::string currency = text_at(data, {"money", "currency"});
  return format_minor_amount(minor, money_new(0, currency).currency);
}

}  // namespace

std::string format_minor_amount(std::int64_t minor, std::string_view currency) {
  const std::uint32_t digits = currency_minor_digits(currency);
  const bool negative = minor < 0;
  // Magnitude in unsigned arithmetic so the smallest value does not overflow.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(minor) : static_cast<std::uint64_t>(minor);
  std::string out = negative ? "-" : "";
  if (digits == 0) return out + std::to_string(magnitude);
  std::uint64_t factor = 1;
  for (std::uint32_t i = 0; i < digits; ++i) factor *= 10;
  std::string fraction = std::to_string(magnitude % factor);
  fraction.insert(0, digits - fraction.size(), '0');
  return out + std::to_string(magnitude / factor) + "." + fraction;
}

std::string csv_field(std::string_view cell) {
  std::string text;
  if (!cell.empty() && std::string_view("+-=@\t\r").find(cell.front()) != std::string_view::npos) text = "'";
  text += cell;
  if (text.find_first_of("\",\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

Result<std::string, StoreError> write_tips_csv(Connection& conn) {
  std::string out(kTipsCsvHeader);
  auto tips = QV_TRY(conn.query_rows("SELECT occurred_at, source, provider, source_id, name, amount_minor, currency, message\n"
                                           "         FROM imported_tips ORDER BY occurred_at, source_id"));
  for (const Row& row : tips) {
    auto occurred_at = QV_TRY(row.int64(0));
    auto source = QV_TRY(row.text(1));
    auto provider = QV_TRY(row.text(2));
    auto source_id = QV_TRY(row.text(3));
    auto name = QV_TRY(row.text(4));
    auto amount_minor = QV_TRY(row.int64(5));
    auto currency = QV_TRY(row.text(6));
    auto message = QV_TRY(row.opt_text(7));
    append_line(out, {std::to_string(occurred_at), source + ":" + provider, source_id, name,
                      format_minor_amount(amount_minor, currency), currency, "imported", message.value_or("")});
  }
  auto events = QV_TRY(conn.query_rows("SELECT occurred_at, data FROM events WHERE kind IN ('tip', 'reversal') ORDER BY seq"));
  for (const Row& row : events) {
    auto occurred_at = QV_TRY(row.int64(0));
    auto text = QV_TRY(row.text(1));
    const json::Value data = json::parse(text).value_or(json::Value());
    const json::Value* type = member_at(data, {"type"});
    const bool is_tip = type && type->as_string() && *type->as_string() == "tip";
    if (is_tip) {
      append_line(out, {std::to_string(occurred_at), text_at(data, {"provider"}), text_at(data, {"payment_ref"}),
                        text_at(data, {"actor", "display_name"}), tip_event_amount(data),
                        text_at(data, {"money", "currency"}), text_at(data, {"status"}), text_at(data, {"message"})});
      continue;
    }
    const json::Value* reason = member_at(data, {"reason"});
    std::string status = reason && reason->as_string() ? *reason->as_string() : std::string("reversal");
    append_line(out, {std::to_string(occurred_at), "", text_at(data, {"original_source_id"}), "", "", "", status, ""});
  }
  return out;
}

}  // namespace qv::store
