#pragma once
// A fresh quorvel.db in a temporary folder for store tests, with one-line queries for
// the checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store::test {

class FreshDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  // The first column of the first row; -1 for none or NULL.
  std::int64_t scalar(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      if (!row || !*row || (*row)->is_null(0)) return -1;
      return (*row)->int64(0).value_or(-1);
    });
  }
  // The first column of the first row as text; "" for none or NULL, "?" for a non-text.
  std::string text(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::string {
      auto row = c.query_row(sql);
      return row && *row && !(*row)->is_null(0) ? (*row)->text(0).value_or("?") : "";
    });
  }
  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

template <class T>
bool is_kind(const StoreError& e) {
  return std::holds_alternative<T>(e.kind);
}

}  // namespace qv::store::test
