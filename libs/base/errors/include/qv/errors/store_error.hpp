#pragma once
// The error of every store operation: eleven kinds with fixed texts.
// A plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "qv/json/error.hpp"

namespace qv {

struct StoreError {
  // Opening the SQLite file failed; the text is SQLite's.
  struct Open {
    std::string message;
    friend bool operator==(const Open&, const Open&) = default;
  };
  // The database's user_version is above the newest schema this build knows.
  struct TooNew {
    std::int64_t found = 0;
    std::int64_t supported = 0;
    friend bool operator==(const TooNew&, const TooNew&) = default;
  };
  // Any failed backup, whatever it was taken for.
  struct BackupBeforeUpdate {
    std::string message;
    friend bool operator==(const BackupBeforeUpdate&, const BackupBeforeUpdate&) = default;
  };
  // A fixed lower-case noun: "auto-reply", "goal", "design" …
  struct NotFound {
    std::string name;
    friend bool operator==(const NotFound&, const NotFound&) = default;
  };
  // An input check failed before anything was written; a sentence for the user.
  struct Conflict {
    std::string message;
    friend bool operator==(const Conflict&, const Conflict&) = default;
  };
  // An edit was based on a version that has since changed; a fixed noun.
  struct Changed {
    std::string name;
    friend bool operator==(const Changed&, const Changed&) = default;
  };
  // Stored data is unreadable: what is damaged, and why.
  struct Damaged {
    std::string label;
    std::string detail;
    friend bool operator==(const Damaged&, const Damaged&) = default;
  };
  // SQLite's error, kept whole: its (extended) result code and message.
  struct Sql {
    int code = 0;
    std::string message;
    friend bool operator==(const Sql&, const Sql&) = default;
  };
  // A JSON error met while encoding or parsing a stored value.
  struct Json {
    struct Position {
      std::uint64_t line = 0;
      std::uint64_t column = 0;
      friend bool operator==(const Position&, const Position&) = default;
    };
    std::string message;
    std::optional<Position> position;
    friend bool operator==(const Json&, const Json&) = default;
  };
  // A file-system error of the store; the system's message.
  struct File {
    std::string message;
    friend bool operator==(const File&, const File&) = default;
  };
  // A pack or design-file error; that error's own text.
  struct Pack {
    std::string message;
    friend bool operator==(const Pack&, const Pack&) = default;
  };
  // Other names the same kinds go by.
  using Backup = BackupBeforeUpdate;
  using Corrupt = Damaged;
  using Database = Sql;
  using Io = File;

  using Kind = std::variant<Open, TooNew, BackupBeforeUpdate, NotFound, Conflict, Changed,
                            Damaged, Sql, Json, File, Pack>;

  Kind kind;

  // Implicit, so a store function can return any kind directly.
  template <class K>
    requires(!std::is_same_v<std::remove_cvref_t<K>, StoreError> &&
             std::is_constructible_v<Kind, K &&>)
  StoreError(K&& k) : kind(std::forward<K>(k)) {}  // NOLINT(google-explicit-constructor)
  // A JSON reading error met inside a store operation becomes Json, keeping its position.
  StoreError(const json::Error& e);  // NOLINT(google-explicit-constructor)

  // What logs and messages show, e.g. "database error: disk I/O error".
  [[nodiscard]] std::string text() const;

  friend bool operator==(const StoreError&, const StoreError&) = default;
};

}  // namespace qv
