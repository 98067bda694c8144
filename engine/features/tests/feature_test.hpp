#pragma once
// A fresh database plus a running runtime, for the features' coroutines.
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine::test {

// Ends a task's endless loop from its pause, once the test has seen enough passes.
struct StopTask {};

class FeatureTest : public store::test::FreshDbTest {
 protected:
  void SetUp() override {
    FreshDbTest::SetUp();
    rt_.start();
  }
  void TearDown() override {
    rt_.stop();
    rt_.join();
  }
  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(rt_.executor(), std::move(task));
  }

  rt::Runtime rt_{rt::RuntimeOptions{.workers = 2}};
};

}  // namespace qv::engine::test
