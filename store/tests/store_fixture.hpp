#pragma once
// Small helpers for store tests: databases built at a given schema version from the
// migration scripts themselves, and one-line queries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/store/schema.hpp"

namespace qv::store::test {

// quorvel.db in `folder`, with scripts 1..version applied and user_version set.
inline void make_db_at(const std::filesystem::path& folder, std::int64_t version) {
  std::filesystem::create_directories(folder);
  auto conn = open_connection(folder / kDatabaseFileName, false);
  ASSERT_TRUE(conn) << conn.error().text();
  for (std::int64_t n = 1; n <= version; ++n) {
    auto r = conn->execute_batch(migration_scripts()[static_cast<std::size_t>(n - 1)]);
    ASSERT_TRUE(r) << r.error().text();
  }
  ASSERT_TRUE(conn->execute_batch("PRAGMA user_version = " + std::to_string(version)));
}

inline std::int64_t user_version(Connection& conn) {
  auto row = conn.query_row("PRAGMA user_version");
  return row && *row ? (*row)->int64(0).value_or(-1) : -1;
}

inline std::int64_t user_version_of(const std::filesystem::path& file) {
  auto conn = open_connection(file, false);
  return conn ? user_version(*conn) : -1;
}

// type, name and SQL of every schema object, by name; SQLite's own objects left out.
inline std::vector<std::string> schema_of(Connection& conn) {
  std::vector<std::string> out;
  auto rows = conn.query_rows(
      "SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master "
      "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
  EXPECT_TRUE(rows) << rows.error().text();
  if (!rows) return out;
  for (const auto& r : *rows) out.push_back(r.text(0).value());
  return out;
}

inline std::int64_t count(Connection& conn, const std::string& sql) {
  auto row = conn.query_row(sql);
  return row && *row ? (*row)->int64(0).value_or(-1) : -1;
}

}  // namespace qv::store::test
