#pragma once
// Reading the bot's saved records at start: each stored document is parsed straight
// from its text, a missing row stands for the record's defaults, and the first document
// that does not read ends the load. The queries that fetch the texts are the store's.
// Plain functions; call them where blocking is allowed (the texts are already fetched).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/ban_list.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/bot/tts_policy.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "qv/core/settings/engine_settings.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

// One stored document: whitespace around one value of T's form and nothing else. No row
// gives `defaults`; a row that does not read is the store's JSON error, never the defaults.
template <class T>
[[nodiscard]] Result<T, StoreError> read_stored_document(const std::optional<std::string>& row, T defaults) {
  if (!row) return defaults;
  auto r = json::read_text<T>(*row);
  if (!r) return fail(StoreError(r.error()));
  return std::move(*r);
}

// Table rows in stored order; the first row that does not read fails the whole list.
template <class T>
[[nodiscard]] Result<std::vector<T>, StoreError> read_stored_rows(const std::vector<std::string>& rows) {
  std::vector<T> out;
  out.reserve(rows.size());
  for (const std::string& row : rows) {
    auto r = json::read_text<T>(row);
    if (!r) return fail(StoreError(r.error()));
    out.push_back(std::move(*r));
  }
  return out;
}

// What the store found: none for a missing settings row; the rows of each table in order.
struct SavedBotTexts {
  std::optional<std::string> engine;  // row "engine"
  std::optional<std::string> filter;  // row "filter"
  std::optional<std::string> tts;     // row "tts"
  std::vector<std::string> commands;
  std::vector<std::string> timers;
  std::optional<std::string> ban_list;  // row "ban_list"
  std::optional<std::string> panic;     // row "panic"
  std::vector<std::string> goals;
  std::optional<std::string> loyalty;  // row "loyalty"
  std::optional<std::string> welcome;  // row "welcome"
};

struct SavedBotRecords {
  settings::EngineSettings settings;
  FilterConfig filters;
  TtsPolicy tts;
  std::vector<Command> commands;
  std::vector<Timer> timers;
  BanList ban_list;
  PanicConfig panic;
  std::vector<Goal> goals;
  LoyaltyConfig loyalty;
  WelcomeConfig welcome;

  friend bool operator==(const SavedBotRecords&, const SavedBotRecords&) = default;
};

// Reads in the load's order (application settings, filters, speech policy, commands, timers,
// ban list, panic, goals, loyalty, welcome) and stops at the first failure; nothing read is
// returned then.
[[nodiscard]] Result<SavedBotRecords, StoreError> load_saved_bot_records(const SavedBotTexts& texts);

}  // namespace qv::bot
