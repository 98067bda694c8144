#pragma once
// A test engine on a fresh data folder with a running runtime, and one-line statements
// and queries on its database.
#include <gtest/gtest.h>

#include <boost/asio/awaitable.hpp>
#include <memory>
#include <string>

#include "engine_test_support.hpp"
#include "qv/engine/engine.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/connection.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {

class ModerationTest : public EngineTest {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(make_engine());
  }

  // The first column of the first row; -1 for none or NULL.
  std::int64_t scalar(const std::string& sql) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      if (!row || !*row || (*row)->is_null(0)) return -1;
      return (*row)->int64(0).value_or(-1);
    });
  }
  void exec(const std::string& sql) {
    auto r = engine_->db()->write_transaction([&](store::Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace qv::engine::test
