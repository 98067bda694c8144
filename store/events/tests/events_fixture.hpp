#pragma once
// A fresh quorvel.db in a temporary folder, and one-line queries on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store::test {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::int64_t scalar(const std::string& sql) {
    return db_->read_connection([&](Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->int64(0).value_or(-1) : -1;
    });
  }
  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute(sql); });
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
