#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/engage/modules_check.hpp"
#include "qv/json/read.hpp"
#include "qv/store/chat/bot_content.hpp"
#include "qv/store/imports/tool_import_ops.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/white_space.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

// The stored documents of one column, in row order; the chat store decodes them.
Result<std::vector<std::string>, StoreError> saved_texts(Connection& conn, std::string_view sql) {
  auto rows = QV_TRY(conn.query_rows(sql));
  std::vector<std::string> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(QV_TRY(row.text(0)));
  return out;
}

std::string new_import_id() { return new_ulid(LetterCase::Lower); }

std::string cant_use(std::string_view why) { return "Quorvel can't use it: " + std::string(why) + "."; }

std::string timer_key(std::string_view name) { return to_lower(trim_unicode_ws(name)); }

std::string timer_message_error(const engage::TimerMessageError& error) {
  if (std::holds_alternative<engage::EmptyTimerMessage>(error)) return "the reply can't be empty";
  return "reply: " + std::get<templates::TemplateError>(error).message();
}

}  // namespace

Result<void, StoreError> import_commands(Connection& conn, const ToolImport& import, bool replace, bool write,
                                         ImportSection& section) {
  std::vector<bot::Command> known =
      QV_TRY(parse_saved_commands(QV_TRY(saved_texts(conn, "SELECT command FROM commands ORDER BY rowid"))));
  const std::string source(source_display_name(import.source));
  std::set<std::string, std::less<>> seen_names;

  for (const bot::Command& imported : import.commands) {
    ++section.found;
    if (!seen_names.insert(to_lower(imported.name)).second) {
      section.skip(imported.name, source + " has " + imported.name + " twice; the first one was used.");
      continue;
    }
    auto match = std::find_if(known.begin(), known.end(),
                              [&](const bot::Command& c) { return chat::command_matches(c, imported.name); });
    const bool matched = match != known.end();
    const std::size_t match_index = static_cast<std::size_t>(match - known.begin());

    bot::Command candidate = imported;
    if (matched) {
      candidate.id = match->id;
      candidate.platforms = match->platforms;
    } else {
      candidate.id = new_import_id();
    }

    std::vector<std::string> aliases;
    for (const std::string& alias : candidate.aliases) {
      bool drop = ascii_iequal(alias, candidate.name) ||
                  std::any_of(aliases.begin(), aliases.end(),
                              [&](const std::string& kept) { return ascii_iequal(kept, alias); }) ||
                  std::any_of(known.begin(), known.end(), [&](const bot::Command& c) {
                    return c.id != candidate.id && chat::command_matches(c, alias);
                  });
      if (!drop) aliases.push_back(alias);
    }
    if (aliases.size() < candidate.aliases.size()) {
      section.note(candidate.name + ": aliases another command already uses were left off.");
    }
    candidate.aliases = std::move(aliases);

    if (auto checked = chat::check_command(candidate, known); !checked) {
      section.skip(imported.name, cant_use(checked.error().message()));
      continue;
    }

    if (matched) {
      section.conflict(imported.name, "You already have " + match->name + " in Quorvel.", replace);
      if (!replace) continue;
      known[match_index] = candidate;
    } else {
      ++section.new_;
      known.push_back(candidate);
    }
    if (!write) continue;
    QV_TRY(
        conn.execute("INSERT INTO commands(id, command) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET command = "
                     "excluded.command",
                     {candidate.id, json::write_text(candidate)}));
  }
  return {};
}

Result<void, StoreError> import_timers(Connection& conn, const ToolImport& import, bool replace, bool write,
                                       ImportSection& section) {
  std::vector<bot::Timer> known =
      QV_TRY(parse_saved_timers(QV_TRY(saved_texts(conn, "SELECT timer FROM timers ORDER BY rowid"))));
  const std::string source(source_display_name(import.source));
  std::set<std::string, std::less<>> seen_keys;

  for (const bot::Timer& imported : import.timers) {
    ++section.found;
    const std::string key = timer_key(imported.name);
    if (!seen_keys.insert(key).second) {
      section.skip(imported.name, source + " has a timer called " + imported.name + " twice; the first one was used.");
      continue;
    }
    if (auto valid = engage::template_is_valid(imported); !valid) {
      section.skip(imported.name, cant_use(timer_message_error(valid.error())));
      continue;
    }
    bot::Timer candidate = imported;
    auto match =
        std::find_if(known.begin(), known.end(), [&](const bot::Timer& t) { return timer_key(t.name) == key; });
    if (match != known.end()) {
      candidate.id = match->id;
      candidate.platforms = match->platforms;
      section.conflict(imported.name, "You already have a timer called " + match->name + ".", replace);
      if (!replace) continue;
      *match = candidate;
    } else {
      candidate.id = new_import_id();
      ++section.new_;
      known.push_back(candidate);
    }
    if (!write) continue;
    QV_TRY(conn.execute(
        "INSERT INTO timers(id, timer) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET timer = excluded.timer",
        {candidate.id, json::write_text(candidate)}));
  }
  return {};
}

}  // namespace qv::store
