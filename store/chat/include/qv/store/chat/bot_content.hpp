#pragma once
// The chat bot's own content: commands and timers as whole JSON records, saved quotes
// and the current values of named counters. Writes are one write transaction each;
// reads run on a reader. Blocking; any thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/command.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/diagnostics/stored_trees.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

using diagnostics::Quote;

inline constexpr std::string_view kQuoteLengthText = "quotes are 1 to 400 characters";
inline constexpr std::size_t kMaxQuoteChars = 400;

// In the order each id was first saved.
[[nodiscard]] Result<std::vector<bot::Timer>, StoreError> timers(Db& db);
[[nodiscard]] Result<std::vector<bot::Command>, StoreError> commands(Db& db);
// Checks the message first.
[[nodiscard]] Result<void, StoreError> save_timer(Db& db, const bot::Timer& timer);
// NotFound("timer").
[[nodiscard]] Result<void, StoreError> delete_timer(Db& db, std::string_view id);
// Checks the names, the reply and clashes with the other stored commands first. The
// check reads the list before the write begins: callers serialise their saves.
[[nodiscard]] Result<void, StoreError> save_command(Db& db, const bot::Command& command);
// NotFound("command").
[[nodiscard]] Result<void, StoreError> delete_command(Db& db, std::string_view id);

// By id, or one at random without; none when no row matches.
[[nodiscard]] Result<std::optional<Quote>, StoreError> quote(Db& db, std::optional<std::int64_t> id);
// The text is trimmed and must hold 1 to 400 characters.
[[nodiscard]] Result<Quote, StoreError> add_quote(Db& db, std::string_view text, std::string_view added_by);
// NotFound("quote").
[[nodiscard]] Result<Quote, StoreError> edit_quote(Db& db, std::int64_t id, std::string_view text);
// NotFound("quote").
[[nodiscard]] Result<void, StoreError> delete_quote(Db& db, std::int64_t id);

// Any value; the value written.
[[nodiscard]] Result<std::int64_t, StoreError> set_counter(Db& db, std::string_view name, std::int64_t value);
// A name without a row is no error.
[[nodiscard]] Result<void, StoreError> delete_counter(Db& db, std::string_view name);

// Decodes stored texts in order; the first that fails gives Damaged("a saved timer" /
// "a saved command") and nothing else.
[[nodiscard]] Result<std::vector<bot::Timer>, StoreError> parse_saved_timers(const std::vector<std::string>& texts);
[[nodiscard]] Result<std::vector<bot::Command>, StoreError> parse_saved_commands(const std::vector<std::string>& texts);

}  // namespace qv::store
