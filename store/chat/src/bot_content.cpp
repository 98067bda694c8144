#include "qv/store/chat/bot_content.hpp"

#include <utility>
#include <variant>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/engage/modules_check.hpp"
#include "qv/json/read.hpp"
#include "qv/store/rows/last_rowid.hpp"
#include "qv/store/rows/row_readers.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kSelectQuote = "SELECT id, text, added_by, at FROM quotes WHERE id = ?1";

Result<Quote, StoreError> read_quote(const Row& r) {
  Quote q;
  q.id = QV_TRY(r.int64(0));
  q.text = QV_TRY(r.text(1));
  q.added_by = QV_TRY(r.text(2));
  q.at = QV_TRY(r.int64(3));
  return q;
}

Result<std::string, StoreError> quote_text(std::string_view text) {
  const std::string_view trimmed = trim_unicode_ws(text);
  const std::size_t n = char_count(trimmed);
  if (n < 1 || n > kMaxQuoteChars) return fail(StoreError::Conflict{std::string(kQuoteLengthText)});
  return std::string(trimmed);
}

std::string timer_problem(const engage::TimerMessageError& e) {
  if (std::holds_alternative<engage::EmptyTimerMessage>(e)) return "the reply can't be empty";
  return "reply: " + std::get<templates::TemplateError>(e).message();
}

template <class T>
Result<std::vector<T>, StoreError> parse_saved(const std::vector<std::string>& texts, std::string_view subject) {
  std::vector<T> out;
  out.reserve(texts.size());
  for (const auto& text : texts) {
    auto v = json::read_text<T>(text);
    if (!v) return fail(StoreError::Damaged{std::string(subject), v.error().text()});
    out.push_back(std::move(*v));
  }
  return out;
}

Result<void, StoreError> delete_where(Db& db, std::string_view sql, SqlParam key, std::string_view thing) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    if (QV_TRY(c.execute(sql, {key})) == 0) return fail(StoreError::NotFound{std::string(thing)});
    return {};
  });
}

}  // namespace

Result<std::vector<bot::Timer>, StoreError> timers(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::vector<bot::Timer>, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT timer FROM timers ORDER BY rowid"));
    return collect_rows<bot::Timer>(rows, [](const Row& r) { return read_json_column<bot::Timer>(r, 0); });
  });
}

Result<std::vector<bot::Command>, StoreError> commands(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::vector<bot::Command>, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT command FROM commands ORDER BY rowid"));
    return collect_rows<bot::Command>(rows, [](const Row& r) { return read_json_column<bot::Command>(r, 0); });
  });
}

Result<void, StoreError> save_timer(Db& db, const bot::Timer& timer) {
  if (auto ok = engage::template_is_valid(timer); !ok) return fail(StoreError::Conflict{timer_problem(ok.error())});
  const std::string json = json::write_text(timer);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(
        c.execute("INSERT INTO timers(id, timer) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET timer = excluded.timer",
                  {timer.id, json}));
    return {};
  });
}

Result<void, StoreError> delete_timer(Db& db, std::string_view id) {
  return delete_where(db, "DELETE FROM timers WHERE id = ?1", id, "timer");
}

Result<void, StoreError> save_command(Db& db, const bot::Command& command) {
  auto stored = QV_TRY(commands(db));
  if (auto ok = chat::check_command(command, stored); !ok) return fail(StoreError::Conflict{ok.error().message()});
  const std::string json = json::write_text(command);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO commands(id, command) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET command = excluded.command",
        {command.id, json}));
    return {};
  });
}

Result<void, StoreError> delete_command(Db& db, std::string_view id) {
  return delete_where(db, "DELETE FROM commands WHERE id = ?1", id, "command");
}

Result<std::optional<Quote>, StoreError> quote(Db& db, std::optional<std::int64_t> id) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<Quote>, StoreError> {
    auto row =
        id ? QV_TRY(c.query_row(kSelectQuote, {*id}))
           : QV_TRY(c.query_row("SELECT id, text, added_by, at FROM quotes WHERE ?1 IS NULL ORDER BY RANDOM() LIMIT 1",
                                {nullptr}));
    if (!row) return std::optional<Quote>();
    return std::optional<Quote>(QV_TRY(read_quote(*row)));
  });
}

Result<Quote, StoreError> add_quote(Db& db, std::string_view text, std::string_view added_by) {
  Quote q;
  q.text = QV_TRY(quote_text(text));
  q.added_by = std::string(added_by);
  q.at = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<Quote, StoreError> {
    QV_TRY(c.execute("INSERT INTO quotes(text, added_by, at) VALUES (?1, ?2, ?3)", {q.text, q.added_by, q.at}));
    q.id = last_insert_rowid(c);
    return q;
  });
}

Result<Quote, StoreError> edit_quote(Db& db, std::int64_t id, std::string_view text) {
  const std::string trimmed = QV_TRY(quote_text(text));
  return db.write_transaction([&](Connection& c) -> Result<Quote, StoreError> {
    QV_TRY(c.execute("UPDATE quotes SET text = ?2 WHERE id = ?1", {id, trimmed}));
    auto row = QV_TRY(c.query_row(kSelectQuote, {id}));
    if (!row) return fail(StoreError::NotFound{"quote"});
    return read_quote(*row);
  });
}

Result<void, StoreError> delete_quote(Db& db, std::int64_t id) {
  return delete_where(db, "DELETE FROM quotes WHERE id = ?1", id, "quote");
}

Result<std::int64_t, StoreError> set_counter(Db& db, std::string_view name, std::int64_t value) {
  return db.write_transaction([&](Connection& c) -> Result<std::int64_t, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO counters(name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value",
        {name, value}));
    return value;
  });
}

Result<void, StoreError> delete_counter(Db& db, std::string_view name) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("DELETE FROM counters WHERE name = ?1", {name}));
    return {};
  });
}

Result<std::vector<bot::Timer>, StoreError> parse_saved_timers(const std::vector<std::string>& texts) {
  return parse_saved<bot::Timer>(texts, "a saved timer");
}

Result<std::vector<bot::Command>, StoreError> parse_saved_commands(const std::vector<std::string>& texts) {
  return parse_saved<bot::Command>(texts, "a saved command");
}

}  // namespace qv::store
