#pragma once
// What a data pack carries, read from the database: the rows of the sixteen pack tables,
// the media ids and the tips text; and the filter that decides which settings rows of a
// pack this computer takes over. Blocking; run on the blocking pool with a connection
// the caller holds.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/media/pack_tables.hpp"

namespace qv::store {

// The tables a pack carries, in the order they are exported, imported and fingerprinted.
inline constexpr std::array<std::string_view, 16> kPackTables = {
    "settings", "overlays", "alert_rules",      "media",            "designs",        "goals",
    "commands", "timers",   "autoreplies",      "counters",         "quotes",         "viewers",
    "viewer_identities",    "loyalty_balances", "pending_points",   "imported_tips"};

struct PackData {
  std::vector<PackTable> tables;  // in kPackTables order
  std::vector<std::string> media_ids;
  std::string tips;
};

// Every row of one of kPackTables as a JSON object (column name → value); any other name
// is refused, since it goes into the statement text.
[[nodiscard]] Result<std::vector<json::Object>, StoreError> dump_table(Connection& conn, std::string_view table);

// The settings row "history_upload" stays on this computer. `ordered_media_ids` sorts the
// ids, for a fingerprint that must not depend on storage order.
[[nodiscard]] Result<PackData, StoreError> collect_pack_data(Connection& conn, bool ordered_media_ids);

// Whether a pack's settings row (members "key", "value") is taken over, given this
// computer's EngineSettings object (absent when unreadable). May rewrite the row's value.
[[nodiscard]] bool keep_imported_setting(const std::optional<json::Value>& current_engine, json::Object& row);

}  // namespace qv::store
