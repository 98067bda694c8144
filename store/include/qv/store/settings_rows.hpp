#pragma once
// The settings table: one row per key whose value is a JSON text. Reads run on a reader,
// writes are one write transaction each. A caller that reads, changes and writes back a
// document serialises that itself. Blocking; any thread (normally the blocking pool).
#include <optional>
#include <string>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

// Keys the store itself reads.
inline constexpr std::string_view kStreamHealthHistoryKey = "stream_health_history";
inline constexpr std::string_view kEngineSettingKey = "engine";
inline constexpr std::string_view kAlertDesignKey = "alert_design";
inline constexpr std::string_view kBanListKey = "ban_list";
inline constexpr std::string_view kAlertRulesSeededKey = "alert_rules_seeded";

// The stored JSON text, or none when the key has no row. The caller parses it.
[[nodiscard]] Result<std::optional<std::string>, StoreError> read_setting(Db& db, std::string_view key);

// Creates or replaces the row with an already encoded compact JSON text.
[[nodiscard]] Result<void, StoreError> write_setting_json(Db& db, std::string_view key, std::string_view json_text);

// Creates or replaces the row with the value's compact JSON.
template <class T>
[[nodiscard]] Result<void, StoreError> write_setting(Db& db, std::string_view key, const T& value) {
  return write_setting_json(db, key, json::write_text(value));
}

// Deleting a key without a row is no error.
[[nodiscard]] Result<void, StoreError> delete_setting(Db& db, std::string_view key);

}  // namespace qv::store
