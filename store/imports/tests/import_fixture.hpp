#pragma once
// A migrated database in a temp folder, plus one-line reads and writes for import tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store::test {

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db = std::move(*opened);
  }

  void exec(const std::string& sql) {
    auto r = db->write_transaction([&](Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text() << " in " << sql;
  }
  // The first column of the first row as text ("" for none, "NULL" for null).
  std::string one(const std::string& sql) {
    auto row = db->read_connection([&](Connection& c) { return c.query_row(sql); });
    EXPECT_TRUE(row) << row.error().text();
    if (!row || !*row) return "";
    if ((*row)->is_null(0)) return "NULL";
    if (auto i = (*row)->int64(0)) return std::to_string(*i);
    return (*row)->text(0).value_or("?");
  }

  testkit::TempDir dir;
  std::shared_ptr<Db> db;
};

}  // namespace qv::store::test
